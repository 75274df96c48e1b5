/*
 * Swaps a label's font by key; without a label it does nothing, and font2 wins if both keys
 * register together.
 */
#include "core/devtools/test_performance.h"

#include "platform/input/input.h"

namespace plumvale {

void TestPerformance::Update() {
  using platform::Input;
  using platform::KeyCode;
  platform::Text* label = text.Get();
  if (label == nullptr) return;
  if (Input::GetKeyDown(KeyCode::Alpha1)) label->font = font1;
  if (Input::GetKeyDown(KeyCode::Alpha2)) label->font = font2;
}

}  // namespace plumvale
