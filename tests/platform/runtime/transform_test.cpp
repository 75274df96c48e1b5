/*
 * Checks local and world values, parenting, child lookup and sibling order of transforms, and that
 * world values stay right after changes higher up the tree. Simple cases compare with numbers
 * worked out by hand. The larger ones build a chain of objects, read all world values first, apply
 * one change, and compare the whole tree with a separate calculation made from local values alone.
 * That early reading matters, because a stale stored value can only show up if it was stored
 * before the change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "platform/pool/object_pool.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "support/headless_app.h"
#include "support/log_capture.h"

namespace plumvale::test {
namespace {

using platform::GameObject;
using platform::Transform;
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
  // Scale, then rotate, then translate: (1, 0) times 2 is (2, 0), turned by 90 degrees is (0, 2),
  // plus (10, 0) gives (10, 2). In z, 1 + 0.5 x 1 = 1.5.
  ExpectNear(c->GetTransform().Position(), {10, 2, 1.5f});
  EXPECT_FLOAT_EQ(c->GetTransform().Rotation(), 90.f);
  ExpectNear(c->GetTransform().LossyScale(), {2, 2, 1});
  // The setter has to run the parent's steps backwards: (10, 4, 1) minus (10, 0, 1) is (0, 4, 0),
  // turned back by 90 degrees is (4, 0, 0), divided by 2 is (2, 0, 0).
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
  // The old parent sits at the origin without scale, so c's world position is (1, 1, 0) before the
  // move.
  c->GetTransform().SetParent(&b->GetTransform(), tc.worldPositionStays);
  EXPECT_EQ(c->Parent(), b);
  ExpectNear(c->GetTransform().LocalPosition(), tc.expectedLocal);
  ExpectNear(c->GetTransform().Position(), tc.expectedWorld);
  EXPECT_EQ(a->GetTransform().ChildCount(), 0);
}

// Keeping the world position gives a local value of (1 - 5) / 2 = -2 on each axis. Keeping the
// local one puts the object at 5 + 2 x 1 = 7.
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
  // The nested x comes first in a plain depth-first walk, since a is the earlier child. Getting
  // the direct one shows that the root's own children are tried before going deeper.
  EXPECT_EQ(root->GetTransform().Find("x"), &direct->GetTransform());
  EXPECT_EQ(root->GetTransform().Find("a/x"), &deep->GetTransform());
  EXPECT_EQ(root->GetTransform().Find("missing"), nullptr);
  EXPECT_EQ(root->GetTransform().Find("a/missing"), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndCycleRefusal) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* b = GameObject::Create("b", root);
  // Turns the order a, b into b, a, which pushes a to index 1.
  b->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(root->GetTransform().GetChild(0), &b->GetTransform());
  EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 1);
  LogCapture logs;
  root->GetTransform().SetParent(&a->GetTransform());  // would make a cycle
  // The refused call leaves the tree as it was and reports one error.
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
  // With a null parent the object becomes a root again, and its own flag, never cleared, decides
  // alone.
  c->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(c->ActiveInHierarchy());
}

// World values worked out from the local values up the chain, in double precision, with no
// help from the transform itself.
struct WorldPose {
  Vec3 position;
  double rotation = 0;
  Vec3 scale;
};

WorldPose Reference(const Transform& t) {
  // The local position is already expressed in the parent's space, so the node's own scale and
  // rotation play no part in where it sits.
  double x = t.LocalPosition().x, y = t.LocalPosition().y, z = t.LocalPosition().z;
  WorldPose pose;
  pose.rotation = t.LocalRotation();
  double sx = t.LocalScale().x, sy = t.LocalScale().y, sz = t.LocalScale().z;
  // Each step takes the point one level up by scaling, rotating and translating. With a parent at
  // (-4, 4), scale 1.5 and rotation 90, a point (2, 0) becomes (3, 0), then (0, 3), then (-4, 7).
  for (const Transform* p = t.Parent(); p; p = p->Parent()) {
    const double r = p->LocalRotation() * std::numbers::pi / 180;
    const double px = x * p->LocalScale().x, py = y * p->LocalScale().y;
    x = p->LocalPosition().x + std::cos(r) * px - std::sin(r) * py;
    y = p->LocalPosition().y + std::sin(r) * px + std::cos(r) * py;
    z = p->LocalPosition().z + z * p->LocalScale().z;
    // Angles are added without wrapping: with a at 30, b at 0 and c at -45, c's world rotation is
    // -15, not 345.
    pose.rotation += p->LocalRotation();
    // Scale is multiplied axis by axis and ignores rotation between the levels, which is the
    // meaning LossyScale is held to.
    sx *= p->LocalScale().x;
    sy *= p->LocalScale().y;
    sz *= p->LocalScale().z;
  }
  pose.position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  pose.scale = {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)};
  return pose;
}

// Reads every world value, so whatever the transform keeps is filled in.
void ReadAll(const Transform& t) {
  (void)t.Position();
  (void)t.Rotation();
  (void)t.LossyScale();
  (void)t.LocalToWorld();
  // Goes down to the leaves, so that a later change near the top meets stored values at each level
  // below.
  for (const Transform* c : t.Children()) ReadAll(*c);
}

void ExpectMatchesReference(const Transform& t, const std::string& where) {
  // Adds the phase and the object's name to a failure message; in a recursive check the failing
  // line alone wouldn't tell which node was wrong.
  SCOPED_TRACE(where + " / " + t.GetGameObject()->GetName());
  const WorldPose want = Reference(t);
  ExpectNear(t.Position(), want.position);
  EXPECT_NEAR(t.Rotation(), want.rotation, 1e-3);
  ExpectNear(t.LossyScale(), want.scale);
  // The node's own origin sent through TransformPoint must land on its world position. Only x and
  // y are compared, as z is taken from the result itself.
  const Vec3 origin = t.TransformPoint({0, 0, 0});
  ExpectNear(origin, {want.position.x, want.position.y, origin.z});
  for (const Transform* c : t.Children()) ExpectMatchesReference(*c, where);
}

// a > b > c > d, with e beside a; every world value has been read before a case changes the tree.
struct Chain {
  GameObject* a;
  GameObject* b;
  GameObject* c;
  GameObject* d;
  GameObject* e;
  // Dereferences without a check, so it must not be given c after a case has destroyed that object
  // and set the pointer to null.
  Transform& T(GameObject* go) { return go->GetTransform(); }
};

struct ChangeCase {
  // Becomes the test's name suffix, so it must be unique and made of characters GoogleTest accepts
  // in names.
  const char* name;
  std::function<void(Chain&)> change;
};

class WorldCacheTest : public TransformTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(WorldCacheTest, ChangesUpTheChainReachEveryDescendant) {
  Chain k;
  k.a = GameObject::Create("a");
  k.b = GameObject::Create("b", k.a);
  k.c = GameObject::Create("c", k.b);
  k.d = GameObject::Create("d", k.c);
  k.e = GameObject::Create("e");
  k.T(k.a).SetLocalPosition({3, -1, 2});
  k.T(k.a).SetLocalRotation(30);
  k.T(k.b).SetLocalPosition({1, 2, 0.5f});
  k.T(k.b).SetLocalScale({2, 0.5f, 1});
  k.T(k.c).SetLocalPosition({-1, 1, 0});
  k.T(k.c).SetLocalRotation(-45);
  k.T(k.d).SetLocalPosition({0.5f, 0.25f, 1});
  k.T(k.e).SetLocalPosition({-4, 4, 0});
  k.T(k.e).SetLocalScale({1.5f, 1.5f, 2});
  k.T(k.e).SetLocalRotation(90);
  // Both trees are read in full before the change; without these two calls there might be nothing
  // stored that could go stale.
  ReadAll(k.T(k.a));
  ReadAll(k.T(k.e));
  GetParam().change(k);
  ExpectMatchesReference(k.T(k.a), "after");
  ExpectMatchesReference(k.T(k.e), "after");
  // A second change after the first answers were cached again.
  k.T(k.a).SetLocalPosition({-2, 5, 0});
  // The check above read all these values again, so this round catches a change that is noticed
  // once but not a second time, also for nodes that now hang under e.
  k.T(k.e).SetLocalRotation(10);
  ExpectMatchesReference(k.T(k.a), "moved again");
  ExpectMatchesReference(k.T(k.e), "moved again");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldCacheTest,
    ::testing::Values(ChangeCase{"RootMoved",
                                 [](Chain& k) {
                                   k.T(k.a).SetLocalPosition({7, 7, 7});
                                 }},
                      ChangeCase{"MiddleRotated", [](Chain& k) { k.T(k.b).SetLocalRotation(75); }},
                      ChangeCase{"MiddleScaled",
                                 [](Chain& k) {
                                   // The negative factor mirrors x, and the sign has to carry
                                   // through to the positions and scales below.
                                   k.T(k.b).SetLocalScale({-1, 3, 0.5f});
                                 }},
                      ChangeCase{"WorldPositionSet",
                                 [](Chain& k) {
                                   // The target is given in world space, so it must be converted
                                   // back through both b and a.
                                   k.T(k.c).SetPosition({1, 1, 1});
                                 }},
                      ChangeCase{"WorldRotationSet", [](Chain& k) { k.T(k.b).SetRotation(0); }},
                      ChangeCase{"ReparentedKeepingWorld",
                                 [](Chain& k) {
                                   const Vec3 before = k.T(k.c).Position();
                                   k.T(k.c).SetParent(&k.T(k.e), true);
                                   // The comparison with Reference can't catch a jump here: it
                                   // starts from the new local values and would agree with a wrong
                                   // position too.
                                   ExpectNear(k.T(k.c).Position(), before);
                                 }},
                      ChangeCase{"ReparentedKeepingLocal",
                                 [](Chain& k) { k.T(k.c).SetParent(&k.T(k.e), false); }},
                      ChangeCase{"MadeRoot", [](Chain& k) { k.T(k.b).SetParent(nullptr, false); }},
                      ChangeCase{"OldParentDestroyed",
                                 [](Chain& k) {
                                   // Moves d away first, since destroying c takes its remaining
                                   // children with it.
                                   k.T(k.d).SetParent(&k.T(k.e), false);
                                   platform::DestroyImmediate(k.c);
                                   k.c = nullptr;
                                 }},
                      ChangeCase{"RootPutUnderFormerSibling",
                                 [](Chain& k) {
                                   // Makes the chain e > a > b > c > d, so the scale set on e next
                                   // has to travel down four levels.
                                   k.T(k.a).SetParent(&k.T(k.e), false);
                                   k.T(k.e).SetLocalScale({0.5f, 2, 1});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, PooledObjectFollowsEachNewParent) {
  // The pool spawns by template name, so the template is registered before the first Spawn.
  platform::Templates::Register("Dot", [] { return GameObject::Create("Dot"); });
  platform::ObjectPool* pool = platform::PoolManager::Create("Dots");
  auto* left = GameObject::Create("left");
  left->GetTransform().SetLocalPosition({-5, 0, 0});
  auto* right = GameObject::Create("right");
  right->GetTransform().SetLocalPosition({5, 0, 0});
  right->GetTransform().SetLocalRotation(90);
  GameObject* dot = pool->Spawn("Dot", &left->GetTransform());
  ASSERT_NE(dot, nullptr);
  dot->GetTransform().SetLocalPosition({1, 0, 0});
  // -5 + 1 = -4, which also makes the transform work out a world position under left.
  ExpectNear(dot->GetTransform().Position(), {-4, 0, 0});
  pool->Despawn(dot);
  // Moves the old parent while the object is back in the pool; the next spawn must show no trace
  // of left.
  left->GetTransform().SetLocalPosition({-9, 0, 0});
  GameObject* again = pool->Spawn("Dot", &right->GetTransform());
  ASSERT_EQ(again, dot) << "the free instance is reused";
  again->GetTransform().SetLocalPosition({1, 0, 0});
  // The right parent turns (1, 0) into (0, 1) and adds (5, 0), giving (5, 1). Once that parent
  // moves to the origin, (0, 1) remains.
  ExpectNear(again->GetTransform().Position(), {5, 1, 0});
  right->GetTransform().SetLocalPosition({0, 0, 0});
  ExpectNear(again->GetTransform().Position(), {0, 1, 0});
}

}  // namespace
}  // namespace plumvale::test
