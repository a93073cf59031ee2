// Records a short run of an oven, then opens the file again and prints what it holds.
#include <vuxo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kOven = "/'Oven'";
constexpr const char* kTemperature = "/'Oven'/'Temperature'";
constexpr const char* kHeater = "/'Oven'/'Heater'";
constexpr const char* kEvents = "/'Log'/'Events'";

constexpr uint32_t kThermocoupleTypeK = 10073;
constexpr int32_t kMicrovoltsToCelsius = 0;
constexpr uint32_t kFromFile = 1;

// A flush releases the objects of the buffer, so an id is asked for anew after each.
uint32_t Obj(uint32_t file, const char* path) {
  uint32_t id = vuxNoId;
  VuxObjCreateOrGetU(path, file, &id);
  return id;
}

void Describe(uint32_t file) {
  VuxPropSetU("operator", vuxTypeString, "A. Meier", file, Obj(file, "/"));
  const double interval = 0.25;
  VuxPropSetU("interval_s", vuxTypeDouble, &interval, file, Obj(file, kOven));
  VuxPropSetU("unit", vuxTypeString, "%", file, Obj(file, kHeater));

  // The file keeps the microvolts that were measured. Readers get degrees.
  int32_t scale = 0;
  VuxPropSetU("unit", vuxTypeString, "°C", file, Obj(file, kTemperature));
  VuxScaleCreateThermocouple(kThermocoupleTypeK, kMicrovoltsToCelsius, vuxScaleInputRaw, file,
                             Obj(file, kTemperature), &scale);
  Obj(file, "/'Log'");
}

void LogEvent(uint32_t file, const char* text) {
  VuxObjRawSetStringU(vuxTypeString, 1, &text, nullptr, file, Obj(file, kEvents));
}

void LogOneSecond(uint32_t file, int32_t second) {
  int32_t microvolts[4];
  double heater[4];
  for (int32_t i = 0; i < 4; ++i) {
    microvolts[i] = 1000 + 250 * (4 * second + i);
    heater[i] = 100 - 2.5 * (4 * second + i);
  }
  VuxObjRawSet(vuxTypeI32, microvolts, 4, file, Obj(file, kTemperature));
  VuxObjRawSet(vuxTypeDouble, heater, 4, file, Obj(file, kHeater));
}

void Record(const char* path) {
  uint32_t file = vuxNoId;
  VuxFileOpenExU(path, vuxOpenModeReplace, 0, vuxVersion4713, &file);
  Describe(file);
  LogEvent(file, "heater on");
  for (int32_t second = 0; second < 5; ++second) {
    LogOneSecond(file, second);
    VuxFileBufFlush(vuxFlushPending, file);  // from here on, it survives a crash of this process
  }
  LogEvent(file, "heater off");
  VuxFileBufFlush(vuxFlushFinish, file);  // closing does not flush
  VuxFileClose(file);
}

// Text that the library hands out is the caller's to release.
std::string Take(char* text) {
  std::string copy = text;
  VuxMemFree(reinterpret_cast<void**>(&text));
  return copy;
}

void PrintProperty(uint32_t file, uint32_t id, uint32_t propId) {
  char* text = nullptr;
  vuxDataType type = vuxTypeVoid;
  VuxPropGetInfoU(&text, &type, file, id, propId);
  const std::string name = Take(text);
  if (name.rfind("QY_", 0) == 0) return;  // the library's own, such as those of the scale

  if (type == vuxTypeString) {
    VuxPropGetU(&text, file, id, propId);
    std::printf("    %s = %s\n", name.c_str(), Take(text).c_str());
  } else if (type == vuxTypeDouble) {
    double value = 0;
    VuxPropGetU(&value, file, id, propId);
    std::printf("    %s = %g\n", name.c_str(), value);
  }
}

void PrintFirstValues(uint32_t file, uint32_t id) {
  uint64_t total = 0;
  vuxDataType type = vuxTypeVoid;
  VuxObjRawGetCntAll(&total, file, id);
  VuxObjRawGetType(&type, file, id);
  std::printf("    %s values:", std::to_string(total).c_str());

  uint32_t count = 5;  // a read lowers it to the number of values delivered
  if (type == vuxTypeString) {
    char** texts = nullptr;
    VuxObjRawGetStringU(&texts, nullptr, 0, &count, file, id, kFromFile);
    for (uint32_t i = 0; i < count; ++i) std::printf(" \"%s\"", Take(texts[i]).c_str());
    VuxMemFree(reinterpret_cast<void**>(&texts));
  } else if (type == vuxTypeDouble) {
    std::vector<double> values(count);
    VuxObjRawGet(values.data(), 0, &count, file, id, kFromFile);
    for (uint32_t i = 0; i < count; ++i) std::printf(" %.1f", values[i]);
  }
  std::puts(count < total ? " ..." : "");
}

void PrintObject(uint32_t file, uint32_t id) {
  char* path = nullptr;
  VuxFileBufGetObjPathU(&path, file, id);
  std::puts(Take(path).c_str());

  uint32_t propCnt = 0;
  VuxObjGetPropCnt(&propCnt, file, id);
  for (uint32_t propId = 0; propId < propCnt; ++propId) PrintProperty(file, id, propId);

  vuxObjKind kind = vuxObjKindUnset;
  VuxObjGetType(&kind, file, id);
  if (kind == vuxObjKindChannel) PrintFirstValues(file, id);
}

void Print(const char* path) {
  uint32_t file = vuxNoId;
  uint32_t status = 0;
  VuxFileOpenU(path, vuxOpenModeRead, 0, &file);
  VuxFileBufRead(0, &status, file);  // without a filter, this brings in every object

  int32_t id = -1;
  for (VuxFileBufGetFirstObjId(&id, file); id != -1; VuxFileBufGetNextObjId(&id, file, id)) {
    PrintObject(file, static_cast<uint32_t>(id));
  }
  VuxFileClose(file);
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "./oven.vuxo";
  try {
    Record(path);
    Print(path);
    return 0;
  } catch (const vuxException& error) {
    std::fprintf(stderr, "%s: error %d\n", path, error.code);
    return 1;
  }
}
