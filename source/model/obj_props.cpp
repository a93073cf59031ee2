// The properties of a buffer object, and how they stand to those of its file object.
#include <algorithm>

#include "source/model/obj.h"

namespace vuxo {
namespace {

bool HasText(const vuxPropAbs* prop, std::string_view text) {
  return prop != nullptr && prop->getType() == vuxTypeString && prop->getText() == text;
}

}  // namespace

void vuxObj::SetProp(PropPtr prop) {
  vuxPropList props;
  props.Append(std::move(prop));
  SetProps(props);
}

void vuxObj::SetProps(vuxPropList& props) {
  m_props.ReserveFor(props);
  for (const PropPtr& prop : props) m_copy.propsDiffer = m_copy.propsDiffer || IsChange(*prop);

  const vuxPropAbs* status = props.Find(kPropScalingStatus);
  if (HasText(status, kStatusScaled)) m_copy.alreadyScaled = true;
  if (HasText(status, kStatusUnscaled)) m_copy.alreadyScaled = false;
  m_props.MergeFrom(props);
}

bool vuxObj::IsAlreadyScaled() const {
  if (m_copy.alreadyScaled) return *m_copy.alreadyScaled;
  return HasText(stored().m_props.Find(kPropScalingStatus), kStatusScaled);
}

// A copy that was only read is never a change, even when another handle has made it outdated.
bool vuxObj::IsChange(const vuxPropAbs& prop) const {
  if (prop.isProcessed()) return false;
  const vuxPropAbs* inFile = stored().m_props.Find(prop.GetName());
  return inFile == nullptr || !prop.isIdentical(*inFile);
}

bool vuxObj::HasPropChanges() const {
  return m_copy.propsDiffer || std::any_of(m_props.begin(), m_props.end(),
                                           [&](const PropPtr& prop) { return IsChange(*prop); });
}

vuxPropList vuxObj::GetChangedProps() const {
  vuxPropList changed;
  for (const PropPtr& prop : m_props) {
    if (IsChange(*prop)) changed.Append(prop->Clone());
  }
  return changed;
}

bool vuxObj::IsStated() const {
  return m_copy.created || std::any_of(m_props.begin(), m_props.end(),
                                       [](const PropPtr& prop) { return !prop->isProcessed(); });
}

vuxPropList vuxObj::GetStatedProps() const {
  vuxPropList stated;
  for (const PropPtr& prop : m_props) {
    if (!prop->isProcessed()) stated.Append(prop->Clone());
  }
  return stated;
}

void vuxObj::CopyPropFromFileObj(const vuxPropAbs& inFile) {
  const vuxPropAbs* own = m_props.Find(inFile.GetName());
  if (own != nullptr && (!own->isProcessed() || own->isIdentical(inFile))) return;
  PropPtr copy = inFile.Clone();
  copy->setProcessed();
  m_props.Set(std::move(copy));
}

void vuxObj::DropOutdatedCopies() noexcept {
  m_copy.scalers.reset();  // the scales may have changed, here or on the group
  // A file loses a property when advanced I/O writes over the segment that held it.
  for (uint32_t position = m_props.size(); position-- > 0;) {
    const vuxPropAbs& prop = m_props.At(position);
    if (prop.isProcessed() && stored().m_props.Find(prop.GetName()) == nullptr) {
      m_props.Remove(position);
    }
  }
}

void vuxObj::AddMissingPropsFromFileObj() {
  DropOutdatedCopies();
  const vuxPropList& inFile = stored().m_props;
  for (const PropPtr& prop : inFile) {
    // Of a name that a file repeats, the first property counts.
    CopyPropFromFileObj(*inFile.Find(prop->GetName()));
  }
}

void vuxObj::CopyPropsFromFileObj(const std::vector<std::string>& names) {
  DropOutdatedCopies();
  const vuxPropList& inFile = stored().m_props;
  for (const std::string& name : names) {
    if (const vuxPropAbs* prop = inFile.Find(name)) CopyPropFromFileObj(*prop);
    if (name != kPropDataType || m_props.Find(name) != nullptr) continue;

    // Whoever asks for the data type is going to work it out, and that takes the scales.
    if (const vuxPropAbs* prop = inFile.Find(kPropNumberOfScales)) CopyPropFromFileObj(*prop);
    const vuxPropAbs* scaleCnt = m_props.Find(kPropNumberOfScales);
    if (scaleCnt != nullptr && GetPropValueAs<uint32_t>(*scaleCnt) != 0) {
      AddMissingPropsFromFileObj();
    }
  }
}

}  // namespace vuxo
