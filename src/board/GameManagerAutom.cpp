// The board's side of auto-merge: the pair search and the automatic merge.
#include "board/AutomManager.h"
#include "board/GameManager.h"

bool GameManager::IsAutomMerging() {
  return AutomManager::Instance && AutomManager::Instance->isMerge;
}

void GameManager::AutomMergeEnded() {
  if (AutomManager::Instance) AutomManager::Instance->OnAutomMergeEnded();
}

std::vector<NodeComponent*> GameManager::GetFreeToUseItemNode() const {
  // The shooting row takes no part on either side: a car there paired with one below would
  // otherwise be joined by it, and a pair whose only partner stands there would be merged.
  for (int x = 0; x < _Column; ++x) {
    for (int y = 1; y < _Row; ++y) {
      NodeComponent* first = GetNodeInGrid(x, y);
      // A top-level pair has nothing to merge into; passing it over keeps it from holding
      // up every other pair on the board.
      if (!first || first->IsBusy() || first->GetLevel() >= AutomManager::kTopLevel) continue;
      for (int px = 0; px < _Column; ++px) {
        for (int py = 1; py < _Row; ++py) {
          NodeComponent* partner = GetNodeInGrid(px, py);
          if (partner && partner != first && !partner->IsBusy() &&
              partner->GetLevel() == first->GetLevel()) {
            return {first, partner};
          }
        }
      }
    }
  }
  return {};
}

void GameManager::AutomMerge(NodeComponent& forNode, NodeComponent& toNode) {
  const GridIndex from{toNode.GetIndexX(), toNode.GetIndexY()};
  _LastIndex = {forNode.GetIndexX(), forNode.GetIndexY()};
  _NodeComponentMerge = GetNodeInGrid(_LastIndex.x, _LastIndex.y);
  const GridIndex cell = _LastIndex;
  MergeOutcome outcome{.level = forNode.GetLevel(), .automatic = true};
  BookMerge(outcome, from, cell);
  NodeComponent* forComponent = &forNode;
  NodeComponent* toComponent = &toNode;
  FxMergeTwo(GetPositionWithIndex(cell.x, cell.y), toNode.node(), forNode.node(),
             [this, outcome, forComponent, toComponent] {
               MergeCompleted(outcome, toComponent, forComponent);
             });
  SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
  SetDeleteHouse(false);
}
