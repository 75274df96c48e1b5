#include <gtest/gtest.h>

#include "platform/runtime/game_object.h"
#include "support/headless_app.h"
#include "support/log_capture.h"

namespace plumvale::test {
namespace {

using platform::GameObject;
using platform::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public AppTest {};

TEST_F(TransformTest, WorldPositionFollowsParentScaleAndRotation) {
  auto* p = GameObject::Create("p");
  p->GetTransform().SetLocalPosition({10, 0, 1});
  p->GetTransform().SetLocalScale({2, 2, 1});
  p->GetTransform().SetLocalRotation(90);
  auto* c = GameObject::Create("c", p);
  c->GetTransform().SetLocalPosition({1, 0, 0.5f});
  ExpectNear(c->GetTransform().Position(), {10, 2, 1.5f});
  EXPECT_FLOAT_EQ(c->GetTransform().Rotation(), 90.f);
  ExpectNear(c->GetTransform().LossyScale(), {2, 2, 1});
  c->GetTransform().SetPosition({10, 4, 1});
  ExpectNear(c->GetTransform().LocalPosition(), {2, 0, 0});
  ExpectNear(p->GetTransform().InverseTransformPoint({10, 2, 1}), {1, 0, 0});
}

struct ReparentCase {
  bool worldPositionStays;
  Vec3 expectedLocal;
  Vec3 expectedWorld;
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsOrDropsWorldPosition) {
  const auto& tc = GetParam();
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  b->GetTransform().SetLocalPosition({5, 5, 0});
  b->GetTransform().SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("c", a);
  c->GetTransform().SetLocalPosition({1, 1, 0});
  c->GetTransform().SetParent(&b->GetTransform(), tc.worldPositionStays);
  EXPECT_EQ(c->Parent(), b);
  ExpectNear(c->GetTransform().LocalPosition(), tc.expectedLocal);
  ExpectNear(c->GetTransform().Position(), tc.expectedWorld);
  EXPECT_EQ(a->GetTransform().ChildCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Both, ReparentTest,
                         ::testing::Values(ReparentCase{true, {-2, -2, 0}, {1, 1, 0}},
                                           ReparentCase{false, {1, 1, 0}, {7, 7, 0}}),
                         [](const auto& info) {
                           return info.param.worldPositionStays ? "stays" : "local";
                         });

TEST_F(TransformTest, FindPrefersDirectChildrenThenDepthFirst) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* deep = GameObject::Create("x", a);
  auto* direct = GameObject::Create("x", root);
  EXPECT_EQ(root->GetTransform().Find("x"), &direct->GetTransform());
  EXPECT_EQ(root->GetTransform().Find("a/x"), &deep->GetTransform());
  EXPECT_EQ(root->GetTransform().Find("missing"), nullptr);
  EXPECT_EQ(root->GetTransform().Find("a/missing"), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndCycleRefusal) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* b = GameObject::Create("b", root);
  b->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(root->GetTransform().GetChild(0), &b->GetTransform());
  EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
  LogCapture logs;
  root->GetTransform().SetParent(&a->GetTransform());  // would make a cycle
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(logs.errors.size(), 1u);
}

TEST_F(TransformTest, ReparentUnderInactiveParentDeactivatesInHierarchy) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* c = GameObject::Create("c");
  EXPECT_TRUE(c->ActiveInHierarchy());
  c->GetTransform().SetParent(&off->GetTransform());
  EXPECT_FALSE(c->ActiveInHierarchy());
  EXPECT_TRUE(c->ActiveSelf());
  c->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(c->ActiveInHierarchy());
}

}  // namespace
}  // namespace plumvale::test
