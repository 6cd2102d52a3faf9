// The keeper of the idle copies of every pooled template, keyed by the template's key text.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/PoolEnums.h"
#include "core/Singleton.h"
#include "platform/node.h"

class PoolRegister;

class PoolManager : public Singleton<PoolManager> {
 public:
  // Idle copies per key text, oldest first.
  std::map<std::string, std::vector<platform::Node*>, std::less<>> poolSaver;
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
  // Drops a copy that is being freed from every idle list; pooled copies call it themselves.
  void ForgetCopy(const platform::Node* copy);

  // Idle copies of the id.
  std::size_t IdleCount(PoolEnums::PoolId poolID) const;
  // Has the registers create copies of the id until `idle` of them are idle (fewer when no
  // register can make more), and keeps room in the idle list for twice as many, so that
  // giving copies back never grows it. Returns the idle count then.
  std::size_t Prewarm(PoolEnums::PoolId poolID, std::size_t idle);
  // The idle copy GetPools would hand out next, left in the pool; null when there is none.
  platform::Node* PeekIdle(PoolEnums::PoolId poolID) const;
};
