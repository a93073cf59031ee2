// A read of the buffer brings objects of the file in and makes them active.
#include "source/buffer/sgmt.h"
#include "source/format/object_path.h"
#include "source/foundation/scope_guard.h"

namespace vuxo {

// One such read. Its steps return true when the caller has asked to stop after one object and
// there has been one.
class ObjectSelection {
 public:
  ObjectSelection(vuxSgmt& sgmt, uint32_t readFlags, bool withParents)
      : m_sgmt(sgmt),
        m_fileObjs(sgmt.file().objects()),
        m_elems(sgmt.m_filter.elems()),
        m_channelsOnly((readFlags & vuxReadChannelsOnly) != 0),
        m_stopsAtOne((readFlags & vuxReadOneObject) != 0),
        m_withParents(withParents) {}

  // Moves the group iterator on, activates what the buffer holds already and brings in the rest by
  // one of the two steps below. Returns the status word.
  uint32_t Run(void (ObjectSelection::*adopt)()) {
    // This comes before the iterator moves, so a refused read leaves it where it was.
    m_sgmt.CheckFileNotClaimed();
    bool isLastGroup = false;
    if (m_sgmt.m_iterActive) m_groupPath = m_sgmt.m_iter.nextItem(isLastGroup);
    // A caller who repeats a read that failed must not skip a group.
    ScopeGuard stepBack([&] {
      if (m_sgmt.m_iterActive) m_sgmt.m_iter.TakeBackItem();
    });
    // Held objects are activated first, because the adopt step activates only copies that it has
    // just made.
    ActivateBufferedObjs();
    const vuxFileScopedLock lock(*m_sgmt.locks());
    (this->*adopt)();
    stepBack.Dismiss();
    return isLastGroup ? uint32_t{vuxReadStatusLastGroup} : 0;
  }

  // A single exact path is looked up. Otherwise one pass over the file's table tests its objects
  // against the whole filter, so new copies are made in table order. Property names in the filter
  // play no part here: what matches gets all its properties.
  void AdoptInTableOrder() {
    if (m_elems.size() == 1 && m_elems.front().kind == vuxFilterExactPath) {
      AdoptPath(m_elems.front().pattern, m_groupPath);
    } else {
      AdoptMatches(m_sgmt.m_filter);
    }
  }

  // The elements are served in turn, so new copies follow the order of the filter. An object that
  // two elements match is copied for the first; the second only copies properties to it.
  void AdoptInFilterOrder() {
    if (m_elems.empty()) AdoptMatches(m_sgmt.m_filter);
    for (const vuxFilterElem& elem : m_elems) {
      if (AdoptElem(elem)) break;
    }
  }

 private:
  using PropNames = std::vector<std::string>;

  // Returns whether to stop the read. An object passed over for not being a channel does not
  // count, so the search goes on.
  bool Activate(vuxObj& obj) const {
    if (m_channelsOnly && !obj.IsChannel()) return false;
    obj.SetActive(true);
    return m_stopsAtOne;
  }

  bool ActivateIfInGroup(vuxObj& obj) const {
    return (!m_sgmt.m_iterActive || IsInGroup(obj.GetName(), m_groupPath)) && Activate(obj);
  }

  template <typename Test>
  bool ActivateMatches(const Test& test) const {
    for (vuxObj& obj : m_sgmt.objects()) {
      if (test.isMatch(obj.GetName()) && ActivateIfInGroup(obj)) return true;
    }
    return false;
  }

  // Goes by the filter's elements in both kinds of read. An element that names one path needs a
  // lookup and no walk through the buffer.
  void ActivateBufferedObjs() const {
    if (m_elems.empty()) ActivateMatches(m_sgmt.m_filter);
    for (const vuxFilterElem& elem : m_elems) {
      if (elem.kind == vuxFilterExactPath || elem.kind == vuxFilterPathWithProps) {
        vuxObj* obj = m_sgmt.objects().Find(elem.pattern);
        if (obj != nullptr && ActivateIfInGroup(*obj)) break;
      } else if (ActivateMatches(elem)) {
        break;
      }
    }
  }

  bool AdoptElem(const vuxFilterElem& elem) {
    switch (elem.kind) {
      case vuxFilterExactPath:
      case vuxFilterPathWithProps:
        return AdoptPath(elem.pattern, m_groupPath, elem.propNames);
      case vuxFilterGroupName:
        if (elem.pattern.empty()) return false;
        // The group's own path is the scope here, so its channels come in even when the iterator
        // stands at another group.
        AdoptPath(elem.pattern, elem.pattern);
        return AdoptGroupChannels(elem.pattern);
      default:
        return AdoptMatches(elem);
    }
  }

  template <typename Test>
  bool AdoptMatches(const Test& test) {
    for (vuxObj& fileObj : m_fileObjs) {
      if (test.isMatch(fileObj.GetName()) && AdoptFileObj(fileObj, m_groupPath)) return true;
    }
    return false;
  }

  bool AdoptGroupChannels(std::string_view groupPath) {
    for (const uint32_t id : m_fileObjs.GetChildIds(groupPath)) {
      if (AdoptFileObj(m_fileObjs.GetObj(id), groupPath)) return true;
    }
    return false;
  }

  bool AdoptPath(const std::string& path, std::string_view groupPath,
                 const PropNames& propNames = {}) {
    vuxObj* fileObj = m_fileObjs.Find(path);
    return fileObj != nullptr && AdoptFileObj(*fileObj, groupPath, propNames);
  }

  // An object with a pending path update stays out. Without the iterator, anything else qualifies.
  // With it, only channels of the group do, unless parents are wanted: then the file object and
  // the other objects in the group do too.
  bool Qualifies(const vuxObj& fileObj, std::string_view groupPath) const {
    if (fileObj.pathUpdateBits() != 0) return false;
    if (!m_sgmt.m_iterActive) return true;
    if (m_withParents && fileObj.GetKind() == vuxObjKindFile) return true;
    return (m_withParents || fileObj.IsChannel()) && IsInGroup(fileObj.GetName(), groupPath);
  }

  // With all its properties, unless some are named.
  bool AdoptFileObj(vuxObj& fileObj, std::string_view groupPath, const PropNames& propNames = {}) {
    if (!Qualifies(fileObj, groupPath)) return false;
    vuxObj* held = m_sgmt.objects().Find(fileObj.GetName());
    vuxObj& copy = held != nullptr ? *held : m_sgmt.AddCopy(fileObj);
    // If copying the properties raises, a copy made here is removed again, while an object that
    // was held before stays.
    ScopeGuard dropNewCopy([&] {
      if (held == nullptr) m_sgmt.ReleaseObj(copy);
    });
    if (propNames.empty()) {
      copy.AddMissingPropsFromFileObj();
    } else {
      copy.CopyPropsFromFileObj(propNames);
    }
    dropNewCopy.Dismiss();
    // Held objects had their turn in ActivateBufferedObjs and do not end the read. With channel a
    // held and channel b new, a read of one object passes a and stops at b.
    return held == nullptr && Activate(copy);
  }

  vuxSgmt& m_sgmt;
  const FileObjects& m_fileObjs;
  const std::vector<vuxFilterElem>& m_elems;
  const bool m_channelsOnly;
  const bool m_stopsAtOne;
  const bool m_withParents;
  // Points into the iterator's list, which TakeBackItem leaves alone. It stays empty, and is not
  // consulted, when no iterator is active.
  std::string_view m_groupPath;  // of the iterator
};

uint32_t vuxSgmt::setNextAll(uint32_t readFlags, bool withParents) {
  return ObjectSelection(*this, readFlags, withParents).Run(&ObjectSelection::AdoptInTableOrder);
}

uint32_t vuxSgmt::setNextAllEx(uint32_t readFlags, bool withParents) {
  return ObjectSelection(*this, readFlags, withParents).Run(&ObjectSelection::AdoptInFilterOrder);
}

// Asking for a group iterator while one is active changes nothing: it must be ended with
// vuxIteratorNone before it can start elsewhere. The flag is set after Init, so an unknown group
// leaves the iterator off.
void vuxSgmt::SetIterator(uint32_t kind, const char* groupPath) {
  if (kind == vuxIteratorNone) m_iterActive = false;
  if (kind != vuxIteratorByGroup || m_iterActive) return;
  m_iter.Init(groupPath);
  m_iterActive = true;
}

const std::string& vuxSgmt::GetIteratorGroupPath() {
  if (!m_iterActive) ThrowVuxError(vuxErrNoGroupIterator);
  return m_iter.curItem();
}

}  // namespace vuxo
