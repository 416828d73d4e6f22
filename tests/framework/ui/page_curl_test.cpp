/*
 * Checks the geometry behind two page-turning effects against values worked out by hand. The
 * TestMeshEffect tests read the mesh an Image ends up with after a frame, and call the cone bend
 * directly on a bare effect. The BookEffect tests share the Book fixture, which wires a panel, a
 * clipping image and a page together and runs one frame so that Start can measure them. They then
 * call the corner and fold calculations separately, before a last test drives the whole chain from
 * injected pointer moves through to the placed page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "framework/ui/book_effect.h"
#include "framework/ui/test_mesh_effect.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// The cast is unchecked, so it suits just objects that carry a RectTransform.
RectTransform& RectOf(SceneObject& o) { return static_cast<RectTransform&>(o.GetTransform()); }

void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

TEST(TestMeshEffect, SplitsTheQuadIntoAGridOfCells) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "grid", {0, 0, 100, 60});
    Image& img = o.AddComponent<Image>();
    auto& effect = o.AddComponent<fw::TestMeshEffect>();
    effect.m_CountX = 2;
    effect.m_CountY = 3;
    effect.Y = 7;
    f.runtime.Step();
    const Mesh& mesh = img.GetMesh();
    // Each cell is two triangles with six vertices of its own, so 2 x 3 cells give 36.
    ASSERT_EQ(mesh.vertices.size(), 2u * 3u * 6u);
    EXPECT_EQ(effect.apex, (Vector3{0, 7, 0}));
    // Cell (row 1, column 1): 50 wide, 20 high, from the quad's bottom-left corner at (0, 0).
    const std::size_t cell = (1 * 2 + 1) * 6;
    // Cells are stored row by row from the bottom, so this one starts at vertex 18. Its two
    // triangles run bottom-left, top-left, top-right, then top-right, bottom-right, bottom-left.
    // The uv values follow the same order, in steps of 1/2 across and 1/3 up.
    const Vector3 want[6] = {{50, 20, 0}, {50, 40, 0}, {100, 40, 0}, {100, 40, 0}, {100, 20, 0}, {50, 20, 0}};
    const Vector2 uv[6] = {{0.5f, 1 / 3.0f}, {0.5f, 2 / 3.0f}, {1, 2 / 3.0f}, {1, 2 / 3.0f}, {1, 1 / 3.0f}, {0.5f, 1 / 3.0f}};
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(mesh.vertices[cell + k].position, want[k]);
        EXPECT_NEAR(mesh.vertices[cell + k].uv.x, uv[k].x, 1e-5f);
        EXPECT_NEAR(mesh.vertices[cell + k].uv.y, uv[k].y, 1e-5f);
        EXPECT_EQ(mesh.vertices[cell + k].color, (Color32{255, 255, 255, 255}));
    }
}

TEST(TestMeshEffect, EmptyOrOversizedGridsLeaveNoMesh) {
    struct Case {
        int x, y;
        bool logged;
    };
    // Cases that leave out logged get false: an empty or negative grid gives no mesh silently. The
    // 1000 x 1000 grid would need 6,000,000 vertices, and is refused with a message.
    for (const Case c : {Case{4, 0}, Case{0, 4}, Case{-1, 5}, Case{1000, 1000, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
        LogCapture log;
        UiFixture f;
        SceneObject& o = UiFixture::Box(f.Root(), "grid", {0, 0, 100, 60});
        Image& img = o.AddComponent<Image>();
        auto& effect = o.AddComponent<fw::TestMeshEffect>();
        effect.m_CountX = c.x;
        effect.m_CountY = c.y;
        f.runtime.Step();
        EXPECT_TRUE(img.GetMesh().vertices.empty());
        EXPECT_EQ(log.Contains("TestMeshEffect"), c.logged);
    }
}

TEST(TestMeshEffect, RebuildsEveryFrameSoALaterResizeIsFollowed) {
    UiFixture f;
    SceneObject& o = UiFixture::Box(f.Root(), "grid", {0, 0, 100, 60});
    Image& img = o.AddComponent<Image>();
    auto& effect = o.AddComponent<fw::TestMeshEffect>();
    effect.m_CountX = effect.m_CountY = 1;
    f.runtime.Step();
    ASSERT_EQ(img.GetMesh().vertices.size(), 6u);
    effect.m_CountX = 2;  // not a change the image sees by itself
    f.runtime.Step();
    // Two frames are allowed for the new count to reach the mesh: two cells, 12 vertices.
    f.runtime.Step();
    EXPECT_EQ(img.GetMesh().vertices.size(), 12u);
}

TEST(TestMeshEffect, CurlTurnBendsAroundTheCone) {
    fw::TestMeshEffect effect;
    effect.apex = {0, 0, 0};
    effect.theta = std::numbers::pi_v<float> / 2;  // a flat cone: the point stays
    ExpectNear(effect.CurlTurn({3, 4, 0}), {3, 4, 0});
    // With sin(theta) 0.5 the cone radius at the point is r = 5 * 0.5 = 2.5 and beta is about
    // 1.287, so sin(beta) is 0.96 and cos(beta) 0.28. Then x = 2.5 * 0.96 = 2.4, y = 5 - 2.5 *
    // 0.72 * 0.5 = 4.1 and z = 2.5 * 0.72 * 0.866 = 1.5588.
    effect.theta = std::numbers::pi_v<float> / 6;
    // R = 5, beta = asin(0.6) / 0.5.
    ExpectNear(effect.CurlTurn({3, 4, 0}), {2.4f, 4.1f, 1.5588f});
    {
        SCOPED_TRACE("the apex itself");
        // Here R is 0, so the ratio x / R behind beta has no value and the point must come back as
        // it is.
        ExpectNear(effect.CurlTurn({0, 0, 0}), {0, 0, 0});
    }
    // sin(theta) is 0 here, and beta is a division by it.
    effect.theta = 0;
    {
        SCOPED_TRACE("no cone: unbent, not NaN");
        ExpectNear(effect.CurlTurn({3, 4, 0}), {3, 4, 0});
    }
}

// A book panel 200 x 100 centred on the screen point (540, 960), pages 99.5 wide.
struct Book {
    // The member order matters: the scene objects need the fixture's root, clip and page need the
    // panel, and the effect is added to the panel last.
    UiFixture f;
    SceneObject& panel = UiFixture::Box(f.Root(), "book", {440, 910, 200, 100});
    SceneObject& clip = UiFixture::ImageBox(panel, "clip", {0, 0, 10, 10});
    SceneObject& page = UiFixture::ImageBox(panel, "page", {0, 0, 99, 100});
    fw::BookEffect& book = panel.AddComponent<fw::BookEffect>();

    Book() {
        // A centred pivot puts the panel's local origin in the middle of the spine, which the
        // expected coordinates rely on. The new position keeps the panel over the same screen
        // area.
        RectOf(panel).SetPivot({0.5f, 0.5f});
        RectOf(panel).SetAnchoredPosition({540, 960});
        book.BookPanel = &RectOf(panel);
        book.ClippingPlane = clip.GetComponent<Image>();
        book.Right = page.GetComponent<Image>();
        // The references must be assigned before this frame, because Start measures through them.
        f.runtime.Step();  // Start
    }
};

TEST(BookEffect, StartMeasuresTheSpineEdgesAndClippingSize) {
    Book b;
    ExpectNear(b.book.sb, {0, -50, 0});
    ExpectNear(b.book.st, {0, 50, 0});
    ExpectNear(b.book.ebr, {99.5f, -50, 0});
    EXPECT_NEAR(b.book.radius1, 99.5f, 1e-3f);
    EXPECT_NEAR(b.book.radius2, std::hypot(99.5f, 100.0f), 1e-3f);
    // A page is (200 - 1) / 2 = 99.5 wide. The clipping image is two pages wide, 199, and a page
    // height more than that tall, 299.
    EXPECT_EQ(RectOf(b.clip).SizeDelta(), (Vector2{199, 299}));
}

TEST(BookEffect, CornerStaysWithinBothRadii) {
    Book b;
    struct Case {
        Vector3 follow, corner;
    };
    // radius1 is measured from the spine's bottom (0, -50) and radius2, about 141.07, from its top
    // (0, 50). The last case lies exactly 99.5 from the bottom and so passes the first limit, but
    // is 199.5 from the top and is pulled up to y = 50 - 141.07.
    const float r2 = b.book.radius2;
    for (const Case c : {Case{{50, 0, 0}, {50, 0, 0}},              // inside both: the point itself
                         Case{{300, -50, 0}, {99.5f, -50, 0}},      // beyond the page edge: on radius1
                         Case{{0, 200, 0}, {0, 49.5f, 0}},          // far above: on radius1 over the spine
                         Case{{0, -149.5f, 0}, {0, 50 - r2, 0}}}) { // below the spine: pulled to radius2
        SCOPED_TRACE(testing::Message() << c.follow.x << ", " << c.follow.y);
        ExpectNear(b.book.Calc_C_Position(c.follow), c.corner);
    }
}

TEST(BookEffect, FoldLineMeetsTheBottomEdgeAndStopsAtTheSpine) {
    Book b;
    Vector3 t1;
    // Corner (50, 0) folded onto (99.5, -50): the fold's middle is (74.75, -25).
    const float angle = b.book.Calc_T0_T1_Angle({50, 0, 0}, b.book.ebr, t1);
    // The fold is perpendicular to the line between the two corners, so going 25 down from its
    // middle moves 25 * 25 / 24.75 = 25.25 left, to x = 49.50. The angle from the middle to that
    // point is about -135.3 degrees.
    ExpectNear(t1, {74.75f - 25 * 25 / 24.75f, -50, 0});
    EXPECT_NEAR(angle, std::atan2(-25.0f, t1.x - 74.75f) * kRad2Deg, 1e-3f);
    // A fold that would cross beyond the spine is held at the spine.
    b.book.Calc_T0_T1_Angle({-50, 50, 0}, b.book.ebr, t1);
    // Unheld, this fold would start from (24.75, 0) and meet the bottom edge at about x = -8.69,
    // past the spine.
    ExpectNear(t1, {0, -50, 0});
}

TEST(BookEffect, DraggingChasesThePointerAndTurnsThePage) {
    Book b;
    const Vector2 pointer{540 + 40, 960 - 10};  // (40, -10) in the panel
    b.f.Events().InjectPointerMove(kMousePointerId, pointer);
    b.f.runtime.Step(0.02f);
    {
        SCOPED_TRACE("no drag: the follow point rests");
        ExpectNear(b.book.f, {0, 0, 0});
    }

    b.book.pageDragging = true;
    b.f.Events().InjectPointerMove(kMousePointerId, pointer);
    b.f.runtime.Step(0.02f);
    // One frame moves a fifth of the way (10 x 0.02 s).
    ExpectNear(b.book.f, {8, -2, 0});
    EXPECT_EQ(b.page.Parent(), &b.clip) << "the page turns inside the clipping image";
    ExpectNear(RectOf(b.page).Position(), RectOf(b.panel).TransformPoint(b.book.c));
    ExpectNear(b.book.c, b.book.f);
    EXPECT_EQ(RectOf(b.clip).Pivot(), (Vector2{1, 0.35f}));

    // At 0.2 s the factor 10 x 0.2 is 2, which would overshoot the pointer if it were not held to
    // 1.
    for (int i = 0; i < 60; ++i) b.f.runtime.Step(0.2f);
    {
        SCOPED_TRACE("a long frame reaches the pointer and no further");
        ExpectNear(b.book.f, {40, -10, 0});
    }

    b.book.interactable = false;
    // The pointer moves to the panel's centre with pageDragging still true, so interactable alone
    // has to keep the page from following.
    b.f.Events().InjectPointerMove(kMousePointerId, {540, 960});
    b.f.runtime.Step(0.02f);
    {
        SCOPED_TRACE("not interactable: the page stays");
        ExpectNear(b.book.f, {40, -10, 0});
    }
}

}  // namespace
