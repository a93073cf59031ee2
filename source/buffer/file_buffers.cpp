// An open file owns the buffers of its handles.
#include <algorithm>

#include "source/buffer/sgmt.h"

namespace vuxo {

vuxFile::vuxFile() = default;

vuxFile::~vuxFile() {
  while (!m_sgmts.empty()) DeleteSgmt(*m_sgmts.back());
  CloseHandles();
}

vuxSgmt& vuxFile::NewSgmt(bool adv, bool readOnly) {
  m_sgmts.push_back(std::make_unique<vuxSgmt>(*this, m_locks, adv, readOnly));
  m_adv = m_adv || adv;
  return *m_sgmts.back();
}

void vuxFile::DeleteSgmt(vuxSgmt& sgmt) noexcept {
  const auto owner = std::find_if(m_sgmts.begin(), m_sgmts.end(),
                                  [&](const auto& held) { return held.get() == &sgmt; });
  if (owner == m_sgmts.end()) return;
  // It is destroyed once it is off the list, because its destructor notifies the others.
  const std::unique_ptr<vuxSgmt> leaving = std::move(*owner);
  m_sgmts.erase(owner);
}

void vuxFile::MarkSgmtsOutdated() noexcept {
  for (const auto& sgmt : m_sgmts) sgmt->MarkOutdated();
}

void vuxFile::RequestIterRebuild() noexcept {
  for (const auto& sgmt : m_sgmts) sgmt->RequestIterRebuild();
}

void vuxFile::ReKeyBufferObjs(ReKeyTransaction& transaction) {
  for (const auto& sgmt : m_sgmts) sgmt->ReKeyToFileObjs(transaction);
}

}  // namespace vuxo
