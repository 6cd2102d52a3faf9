// Idle lists of the pool and the registers behind them.
#include "core/PoolManager.h"

#include <algorithm>

#include "core/PoolRegister.h"

namespace {

// Rides on every copy that has been in the pool: when the copy is freed, however that
// happens, no idle list keeps pointing at it.
class PooledCopy final : public platform::Component {
 public:
  ~PooledCopy() override {
    if (PoolManager* manager = PoolManager::Instance) manager->ForgetCopy(&node(), lists);
  }
  // Idle lists holding the copy now: a copy in none is given back without searching a list
  // that may hold hundreds.
  int lists = 0;
};

void CountList(platform::Node& copy, int change) {
  if (auto* mark = copy.Get<PooledCopy>()) mark->lists = std::max(mark->lists + change, 0);
}

}  // namespace

bool PoolManager::IdleCopies::contains(const platform::Node* copy) const {
  return std::find(begin(), end(), copy) != end();
}

platform::Node* PoolManager::IdleCopies::TakeOldest() {
  platform::Node* oldest = copies_[taken_++];
  if (empty()) {
    copies_.clear();
    taken_ = 0;
  }
  return oldest;
}

void PoolManager::IdleCopies::Add(platform::Node* copy) {
  if (copies_.size() == copies_.capacity()) Compact();
  copies_.push_back(copy);
}

bool PoolManager::IdleCopies::Remove(const platform::Node* copy) {
  // A list holds a copy once. Freed in the order they were made (a scene's end), the copies
  // are met at the front, which costs no move.
  const auto live = copies_.begin() + static_cast<std::ptrdiff_t>(taken_);
  const auto at = std::find(live, copies_.end(), copy);
  if (at == copies_.end()) return false;
  if (at == live) {
    TakeOldest();
  } else {
    copies_.erase(at);
  }
  return true;
}

void PoolManager::IdleCopies::Reserve(std::size_t count) {
  Compact();
  copies_.reserve(count);
}

void PoolManager::IdleCopies::Compact() {
  copies_.erase(copies_.begin(), copies_.begin() + static_cast<std::ptrdiff_t>(taken_));
  taken_ = 0;
}

PoolManager::IdleCopies* PoolManager::IdleOf(PoolEnums::PoolId poolID, bool make) {
  const auto index = static_cast<std::size_t>(poolID);
  if (index < idleById_.size() && idleById_[index]) return idleById_[index];
  const std::string_view key = PoolEnums::GetPoolKey(poolID);
  auto it = poolSaver.find(key);
  if (it == poolSaver.end()) {
    if (!make) return nullptr;
    it = poolSaver.try_emplace(std::string(key)).first;
  }
  if (index >= idleById_.size()) idleById_.resize(static_cast<std::size_t>(PoolEnums::GetSize()));
  // A map keeps its entries in place until they are erased (RemovePoolKeys forgets them).
  idleById_[index] = &it->second;
  return &it->second;
}

platform::Node* PoolManager::GetPools(PoolEnums::PoolId poolID, bool IsEnable) {
  platform::Node* copy = nullptr;
  if (IdleCopies* list = IdleOf(poolID, false)) {
    auto& idle = *list;
    // A copy destroyed while idle is dropped, not handed out.
    while (!copy && !idle.empty()) {
      platform::Node* first = idle.TakeOldest();
      CountList(*first, -1);
      if (!first->destroyed()) copy = first;
    }
  }
  for (std::size_t i = 0; !copy && i < poolRegister.size(); ++i) {
    copy = poolRegister[i]->InstancePool(poolID);
  }
  if (copy) copy->SetActive(IsEnable);
  return copy;
}

void PoolManager::SetPools(PoolEnums::PoolId poolID, platform::Node& copy) {
  auto& idle = *IdleOf(poolID, true);
  if (!copy.destroyed()) {
    auto* mark = copy.Get<PooledCopy>();
    if (!mark) mark = &copy.Add<PooledCopy>();
    if (mark->lists == 0 || !idle.contains(&copy)) {
      idle.Add(&copy);
      ++mark->lists;
    }
  }
  copy.SetActive(false);
}

void PoolManager::RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy) {
  const auto it = poolSaver.find(PoolEnums::GetPoolKey(poolID));
  if (it == poolSaver.end()) return;
  for (platform::Node* copy : it->second) {
    CountList(*copy, -1);
    if (IsDestroy) copy->Destroy();
  }
  for (IdleCopies*& kept : idleById_) {
    if (kept == &it->second) kept = nullptr;
  }
  poolSaver.erase(it);
}

void PoolManager::AddRegister(PoolRegister& added) {
  if (std::find(poolRegister.begin(), poolRegister.end(), &added) != poolRegister.end()) return;
  poolRegister.push_back(&added);
  m_Length = static_cast<int>(poolRegister.size());
}

void PoolManager::RemoveRegister(PoolRegister& removed) {
  std::erase(poolRegister, &removed);
  m_Length = static_cast<int>(poolRegister.size());
}

void PoolManager::ForgetCopy(const platform::Node* copy, int lists) {
  // A copy is named after its key: that list first, and no more search once every list
  // that held it has let it go (a scene's end frees hundreds of idle copies).
  if (lists <= 0) return;
  const auto own = poolSaver.find(copy->name());
  if (own != poolSaver.end() && own->second.Remove(copy) && --lists == 0) return;
  for (auto it = poolSaver.begin(); it != poolSaver.end() && lists > 0; ++it) {
    if (it != own && it->second.Remove(copy)) --lists;
  }
}

std::size_t PoolManager::IdleCount(PoolEnums::PoolId poolID) const {
  const auto it = poolSaver.find(PoolEnums::GetPoolKey(poolID));
  return it == poolSaver.end() ? 0 : it->second.size();
}

std::size_t PoolManager::Prewarm(PoolEnums::PoolId poolID, std::size_t idle) {
  while (IdleCount(poolID) < idle) {
    platform::Node* copy = nullptr;
    for (std::size_t i = 0; !copy && i < poolRegister.size(); ++i) {
      copy = poolRegister[i]->InstancePool(poolID);
    }
    if (!copy) break;
    SetPools(poolID, *copy);
  }
  const auto it = poolSaver.find(PoolEnums::GetPoolKey(poolID));
  if (it == poolSaver.end()) return 0;
  it->second.Reserve(2 * idle);
  return it->second.size();
}

platform::Node* PoolManager::PeekIdle(PoolEnums::PoolId poolID) const {
  const auto it = poolSaver.find(PoolEnums::GetPoolKey(poolID));
  if (it == poolSaver.end()) return nullptr;
  for (platform::Node* copy : it->second) {
    if (!copy->destroyed()) return copy;
  }
  return nullptr;
}
