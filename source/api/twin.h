// The no-throw twins. A twin takes its parameters from the declaration of its function, so all that
// VUXO_TWIN needs is their number, which the compiler checks:
//
//   VUXO_TWIN(VuxFileBufFlush, 2)
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "interface/vuxo.h"

namespace vuxo {

// Calls the function and turns its outcome, or its answer to a question, into a status.
template <typename Function, typename... Args>
int32_t NoThrow(Function function, Args... args) {
  try {
    if constexpr (std::is_void_v<decltype(function(args...))>) {
      function(args...);
      return vuxOk;
    } else {
      return function(args...) ? vuxYes : vuxNo;
    }
  } catch (const vuxException& error) {
    return error.code;
  } catch (...) {
    return vuxErrInternal;
  }
}

template <typename Result, typename... Params>
std::tuple<Params...> ParamsOf(Result (*function)(Params...));

}  // namespace vuxo

// The parameter list of a function with `n` parameters, and the arguments that pass them on.
#define VUXO_PARAMS(function, n) VUXO_EACH_##n(VUXO_PARAM, function)
#define VUXO_ARGS(n) VUXO_EACH_##n(VUXO_ARG, )

#define VUXO_PARAM(function, i) std::tuple_element_t<i, decltype(vuxo::ParamsOf(function))> arg##i
#define VUXO_ARG(function, i) arg##i

#define VUXO_EACH_1(ITEM, f) ITEM(f, 0)
#define VUXO_EACH_2(ITEM, f) VUXO_EACH_1(ITEM, f), ITEM(f, 1)
#define VUXO_EACH_3(ITEM, f) VUXO_EACH_2(ITEM, f), ITEM(f, 2)
#define VUXO_EACH_4(ITEM, f) VUXO_EACH_3(ITEM, f), ITEM(f, 3)
#define VUXO_EACH_5(ITEM, f) VUXO_EACH_4(ITEM, f), ITEM(f, 4)
#define VUXO_EACH_6(ITEM, f) VUXO_EACH_5(ITEM, f), ITEM(f, 5)
#define VUXO_EACH_7(ITEM, f) VUXO_EACH_6(ITEM, f), ITEM(f, 6)
#define VUXO_EACH_8(ITEM, f) VUXO_EACH_7(ITEM, f), ITEM(f, 7)
#define VUXO_EACH_9(ITEM, f) VUXO_EACH_8(ITEM, f), ITEM(f, 8)
#define VUXO_EACH_10(ITEM, f) VUXO_EACH_9(ITEM, f), ITEM(f, 9)
#define VUXO_EACH_11(ITEM, f) VUXO_EACH_10(ITEM, f), ITEM(f, 10)
#define VUXO_EACH_12(ITEM, f) VUXO_EACH_11(ITEM, f), ITEM(f, 11)
#define VUXO_EACH_13(ITEM, f) VUXO_EACH_12(ITEM, f), ITEM(f, 12)

#define VUXO_TWIN(function, n)                                 \
  extern "C" int32_t function##_NT(VUXO_PARAMS(function, n)) { \
    return vuxo::NoThrow(function, VUXO_ARGS(n));              \
  }
