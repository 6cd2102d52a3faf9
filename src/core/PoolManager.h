// The keeper of the idle copies of every pooled template, keyed by the template's key text.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/PoolEnums.h"
#include "core/Singleton.h"
#include "platform/node.h"

class PoolRegister;

class PoolManager : public Singleton<PoolManager> {
 public:
  // The idle copies of one key, oldest first. The oldest is taken without moving the others
  // (a pool holds hundreds and a battle takes one per bullet); the space taken copies leave
  // at the front is reused before the list would grow, so a list with room never allocates.
  class IdleCopies {
   public:
    using const_iterator = std::vector<platform::Node*>::const_iterator;
    const_iterator begin() const { return copies_.begin() + static_cast<std::ptrdiff_t>(taken_); }
    const_iterator end() const { return copies_.end(); }
    bool empty() const { return taken_ == copies_.size(); }
    std::size_t size() const { return copies_.size() - taken_; }
    bool contains(const platform::Node* copy) const;
    // Removes and returns the oldest; the list must not be empty.
    platform::Node* TakeOldest();
    void Add(platform::Node* copy);
    // False when the list did not hold it.
    bool Remove(const platform::Node* copy);
    // Room for `count` copies in all.
    void Reserve(std::size_t count);

   private:
    void Compact();
    std::vector<platform::Node*> copies_;
    // Copies at the front already taken.
    std::size_t taken_ = 0;
  };

  // Idle copies per key text.
  std::map<std::string, IdleCopies, std::less<>> poolSaver;
  // The registers asked, in order, when a pool runs dry.
  std::vector<PoolRegister*> poolRegister;
  int m_Length = 0;

  // Takes the oldest idle copy of the id, or has the first register that can create one do
  // so; null when neither works. The copy is then activated or deactivated as asked.
  platform::Node* GetPools(PoolEnums::PoolId poolID, bool IsEnable);
  // Puts the copy back into the idle list of its id (once) and deactivates it.
  void SetPools(PoolEnums::PoolId poolID, platform::Node& copy);
  // Destroys the id's idle copies when asked, then forgets the id.
  void RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy);

  void AddRegister(PoolRegister& poolRegister);
  void RemoveRegister(PoolRegister& poolRegister);
  // Drops a copy that is being freed from the `lists` idle lists that hold it; pooled copies
  // call it themselves.
  void ForgetCopy(const platform::Node* copy, int lists);

  // Idle copies of the id.
  std::size_t IdleCount(PoolEnums::PoolId poolID) const;
  // Has the registers create copies of the id until `idle` of them are idle (fewer when no
  // register can make more), and keeps room in the idle list for twice as many, so that
  // giving copies back never grows it. Returns the idle count then.
  std::size_t Prewarm(PoolEnums::PoolId poolID, std::size_t idle);
  // The idle copy GetPools would hand out next, left in the pool; null when there is none.
  platform::Node* PeekIdle(PoolEnums::PoolId poolID) const;

 private:
  // The idle list of an id in poolSaver, made when `make` says so, else null when it has
  // none. Found by its key text once and then kept by id: a battle takes and gives back a
  // copy for every bullet, and each search compared key texts.
  IdleCopies* IdleOf(PoolEnums::PoolId poolID, bool make);
  std::vector<IdleCopies*> idleById_;
};
