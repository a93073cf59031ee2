/*
 * Runs the property list side by side with a simple vector of pairs and expects the two never to
 * differ. Each random step picks one of two lists, applies the same change to it and to its plain
 * partner, and then compares both pairs completely. Names repeat on purpose, so lookups have to
 * cope with duplicates that come and go.
 */
#include "source/format/prop_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/support/error_code.h"

namespace vuxo::test {
namespace {

// Few, so that they repeat, and too long to lie inside a string object, so that the sanitizer
// sees a key that outlives its property.
std::string NameOf(uint32_t number) { return std::string(20, 'n') + std::to_string(number); }
constexpr uint32_t kNameCnt = 5;

// The obvious list, to compare with.
struct PlainList {
  using Item = std::pair<std::string, std::string>;

  // The first of several equal names is the one found, and vuxNoId stands for none.
  uint32_t Find(const std::string& name) const {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const Item& item) { return item.first == name; });
    return found == items.end() ? vuxNoId : static_cast<uint32_t>(found - items.begin());
  }
  // Replaces the first item of that name where it stands, or adds the item at the end; later
  // duplicates stay.
  void Set(const Item& item) {
    const uint32_t position = Find(item.first);
    (position == vuxNoId ? items.emplace_back() : items[position]) = item;
  }
  // An empty list takes over the other one whole, duplicates included; otherwise the items are set
  // one at a time. Two items named n with values 1 and 2 both survive a merge into an empty list,
  // but leave only the 2 in a list that held other names.
  void MergeFrom(PlainList& other) {
    if (items.empty()) items.swap(other.items);
    for (const Item& item : other.items) Set(item);
    other.items.clear();
  }

  std::vector<Item> items;
};

void AssertSame(const vuxPropList& list, const PlainList& plain) {
  std::vector<PlainList::Item> items;
  for (const PropPtr& prop : list) items.emplace_back(prop->GetName(), prop->getText());
  ASSERT_EQ(items, plain.items);
  for (uint32_t number = 0; number < kNameCnt; ++number) {
    ASSERT_EQ(list.FindPosition(NameOf(number)), plain.Find(NameOf(number)));
  }
  ASSERT_EQ(CodeOf([&] { list.At(list.size()); }), vuxErrBadProperty);
}

TEST(PropList, BehavesLikeAPlainListWhateverIsDoneToIt) {
  // The fixed seed makes a failing step come back on the next run.
  std::mt19937 random(1);
  const auto below = [&](uint32_t limit) { return static_cast<uint32_t>(random() % limit); };
  vuxPropList lists[2];
  PlainList plains[2];
  for (int step = 0; step < 3000; ++step) {
    const uint32_t which = below(2);
    vuxPropList& list = lists[which];
    PlainList& plain = plains[which];
    // The step number serves as the value, so that properties of the same name can be told apart.
    const PlainList::Item item{NameOf(below(kNameCnt)), std::to_string(step)};
    PropPtr prop = vuxCreateStringProp(item.first, item.second);
    // May equal the size, which is a valid place to insert but not to remove, hence the check in
    // the last branch.
    const uint32_t position = below(list.size() + 1);
    const uint32_t action = below(9);
    if (action < 2) {
      list.Append(std::move(prop));
      plain.items.push_back(item);
    } else if (action < 4) {
      list.Set(std::move(prop));
      plain.Set(item);
    } else if (action == 4) {
      list.Insert(position, std::move(prop));
      plain.items.insert(plain.items.begin() + static_cast<int>(position), item);
    } else if (action == 5) {
      list.ReserveFor(lists[1 - which]);
      list.MergeFrom(lists[1 - which]);
      plain.MergeFrom(plains[1 - which]);
    } else if (position < list.size()) {
      list.Remove(position);
      plain.items.erase(plain.items.begin() + static_cast<int>(position));
    }
    // An ASSERT inside the helper leaves only the helper; this wrapper ends the test as well. Both
    // lists are compared because a merge empties the other one.
    ASSERT_NO_FATAL_FAILURE(AssertSame(lists[0], plains[0])) << step;
    ASSERT_NO_FATAL_FAILURE(AssertSame(lists[1], plains[1])) << step;
  }
}

}  // namespace
}  // namespace vuxo::test
