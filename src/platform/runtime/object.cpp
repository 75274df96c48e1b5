/*
 * Manages the token Refs share: made on first request, freed here unless Refs still hold it.
 */
#include "platform/runtime/object.h"

namespace platform {

Object::~Object() {
  if (!token_) return;
  token_->target = nullptr;
  if (token_->refs == 0) delete token_;
}

detail::LifeToken* Object::Token() {
  if (!token_) {
    token_ = new detail::LifeToken;
    token_->target = this;
  }
  return token_;
}

}  // namespace platform
