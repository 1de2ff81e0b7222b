// Mesh groups, records and the life of builders.
#include <gtest/gtest.h>

#include "framework/render/graphics.h"
#include "framework/render/material_manager.h"
#include "framework/render/mesh_manager.h"
#include "framework/render/offscreen.h"
#include "framework/render/rectangle.h"
#include "framework/render/render_shell.h"

namespace quorvel {
namespace {

// The manager reference comes from the graphics object and the builder from the manager, so these
// members must stay declared in that order.
class Meshes : public testing::Test {
protected:
    // Leaves the render queue of the graphics object changed. Different offsets give different
    // materials, and through them different builders.
    Ref<Material> MaterialInQueue(int offset) {
        g->SetRenderQueue(offset);
        return MaterialManager::GetInstance().GetMaterial(*g, nullptr, 1.0f, false, -1, false, false, false);
    }

    /// A quad that is known by its left edge.
    Ref<MeshRecord> RecordQuad(float left) {
        // A record covers the indices added between its begin and its end, so each quad gets a
        // record of its own.
        g->BeginMeshRecord();
        builder->AddQuad(RectangleF::FromSize(left, 0, 1, 1), 0, 0, 1, 1);
        return g->EndMeshRecord();
    }

    // Deleting a record merely queues the removal, so the queue is carried out first. After that
    // every sixth index begins a quad and leads to the vertex with its left edge.
    std::vector<float> QuadsLeft() {
        manager.EndAlterRender();
        const MeshBuilder::Group& group = *builder->layers[0]->Current();
        std::vector<float> edges;
        for (int i = 0; i < group.GetIndexCount(); i += 6) {
            edges.push_back(At(group.Vertices(), group.Indices()[i]).x);
        }
        // Vertices must go along with their indices: four must remain for each surviving quad.
        EXPECT_EQ(group.GetVertexCount(), 4 * std::ssize(edges));
        return edges;
    }

    Ref<Graphics> g = Make<Graphics>();
    MeshManager& manager = g->GetMeshManager();
    Ref<MeshBuilder> builder = manager.GetMeshBuilder(MaterialInQueue(0));
};

// 9167 quads of six indices make the 55002 in the first group, and the other 833 go to a second
// one. Without reuse the number of groups would grow past two in the second frame.
TEST_F(Meshes, OverflowingGroupsAreReusedInEveryFrame) {
    constexpr int QUADS = 10000;
    for (int frame = 0; frame < 3; ++frame) {
        manager.BeginMesh();
        for (int i = 0; i < QUADS; ++i) {
            builder->AddQuad(RectangleF(), 0, 0, 1, 1);
        }
        ASSERT_EQ(builder->layers[0]->groups.size(), 2u);
        EXPECT_EQ(builder->layers[0]->groups[0]->GetIndexCount(), 55002);
        EXPECT_EQ(builder->GetTriangleCount(), 2 * QUADS);
    }
}

TEST_F(Meshes, RecordsCutOutTheirOwnQuadsAndOnlyOnce) {
    const std::array records = {RecordQuad(0), RecordQuad(1), RecordQuad(2), RecordQuad(3), RecordQuad(4)};
    // The first record takes over the runs of the second, so deleting record 0 also removes quad
    // 2. Record 2 keeps its own run, and deleting it later must find nothing left to cut.
    MeshRecord::Combine(records[0], records[2]);
    MeshRecord::Combine(records[3], records[4]);
    EXPECT_TRUE(records[0]->Delete());
    EXPECT_TRUE(manager.AlterStaticMesh);
    EXPECT_EQ(QuadsLeft(), (std::vector<float>{1, 3, 4}));

    records[0]->Delete();
    records[2]->Delete();
    EXPECT_EQ(QuadsLeft(), (std::vector<float>{1, 3, 4}));
    // Quad 3 was recorded at index 18 but has moved down to 6 since quads 0 and 2 went. The run
    // must have followed it, or the wrong indices would be cut.
    records[3]->Delete();
    EXPECT_EQ(QuadsLeft(), std::vector<float>{1});

    // Combined with itself, a record holds its runs twice, and still cuts its quad out once.
    MeshRecord::Combine(records[1], records[1]);
    EXPECT_EQ(records[1]->GetRuns().size(), 2u);
    EXPECT_TRUE(records[1]->Delete());
    EXPECT_EQ(QuadsLeft(), std::vector<float>{});
}

TEST_F(Meshes, ARunThatSharesItsStartWithALaterOneStaysWhereItWas) {
    const Ref<MeshRecord> first = RecordQuad(0);
    g->BeginMeshRecord();
    // An empty list still records a run. It has no length and starts at 6, exactly where the run
    // of the following quad starts.
    builder->AddIndicies({});
    builder->AddQuad(RectangleF::FromSize(1, 0, 1, 1), 0, 0, 1, 1);
    const Ref<MeshRecord> second = g->EndMeshRecord();
    ASSERT_EQ(second->GetRuns().size(), 2u);
    first->Delete();
    EXPECT_EQ(QuadsLeft(), std::vector<float>{1});
    // Removing the first quad shifts the second from 6 to 0. Of the two runs with the same start
    // only the later, which holds the quad, is moved; the empty one keeps its old position.
    EXPECT_EQ(second->GetRuns()[0]->start, 6);
    EXPECT_EQ(second->GetRuns()[1]->start, 0);
}

TEST_F(Meshes, ANewFrameForgetsRecordsAndQueuedRemovals) {
    // This removal is queued but never carried out before the new frame begins.
    RecordQuad(0)->Delete();
    const Ref<MeshRecord> stale = RecordQuad(1);
    // A record made outside the frame outlives it, and must not cut into the next frame's quads.
    const Ref<MeshRecord> combined = Make<MeshRecord>();
    combined->Combine(stale);
    manager.BeginMesh();
    // These quads take index positions 0 to 11, the ones the old quads had, so a leftover removal
    // or stale run would cut them.
    RecordQuad(2);
    RecordQuad(3);
    // The record from the old frame reports that it deleted nothing. The combined one still
    // returns true, yet has no effect on the quads.
    EXPECT_FALSE(stale->Delete());
    EXPECT_TRUE(combined->Delete());
    EXPECT_EQ(QuadsLeft(), (std::vector<float>{2, 3}));
}

TEST_F(Meshes, RemovalsQueuedTwiceOrSharingAVertexLeaveSoundIndices) {
    for (const float left : {0, 1, 2}) {
        RecordQuad(left);
    }
    MeshBuilder::Group& group = *builder->layers[0]->Current();
    // Queues the first triangle of the first quad twice and the whole third quad once: nine
    // distinct positions out of 18.
    for (const int position : {0, 1, 2, 0, 1, 2, 12, 13, 14, 15, 16, 17}) {
        group.RemoveIndex(position);
    }
    manager.EndAlterRender();
    // The first quad's other triangle names two removed vertices.
    ASSERT_EQ(group.GetIndexCount(), 9);
    // Of 12 vertices the first quad loses three and the third quad four, leaving 5. The surviving
    // triangle of the first quad keeps its three indices, so they must be given values inside the
    // shortened array.
    EXPECT_EQ(group.GetVertexCount(), 5);
    for (const uint32_t index : group.Indices()) {
        EXPECT_LT(index, 5u);
    }
    // Those three indices come first, so position 3 begins the second quad, whose left edge is 1.
    EXPECT_EQ(At(group.Vertices(), group.Indices()[3]).x, 1);
}

TEST_F(Meshes, ARemovalOutsideTheIndicesIsRefused) {
    RecordQuad(0);
    MeshBuilder::Group& group = *builder->layers[0]->Current();
    // One quad has indices 0 to 5, so 6 is the first position refused. A refused call must queue
    // nothing, which the untouched quad confirms.
    EXPECT_THROW(group.RemoveIndex(6), IndexOutOfRangeException);
    EXPECT_THROW(group.RemoveIndex(-1), IndexOutOfRangeException);
    EXPECT_EQ(QuadsLeft(), (std::vector<float>{0}));
}

// Layer 1 adds 100000 to the queue, so offset -3 becomes 99997 and still comes after 100 on layer
// 0. Offsets and layers are added out of order, so the result has to come from sorting. The
// fixture's own builder has no quads and yields no entry.
TEST_F(Meshes, AreOrderedByLayerAndThenByQueue) {
    for (const int offset : {7, -3, 100, 1}) {
        for (const int layer : {1, 0}) {
            manager.SetDepthLayer(layer);
            manager.GetMeshBuilder(MaterialInQueue(offset))->AddQuad(RectangleF(), 0, 0, 1, 1);
        }
    }
    manager.EndMesh();
    std::vector<int> queues;
    for (const MeshManager::LayerMesh& mesh : manager.layerMeshes_) {
        // Taking off the queue of the material with offset 0 leaves numbers that do not depend on
        // the base queue.
        queues.push_back(mesh.Queue - builder->material->GetRenderQueue());
    }
    EXPECT_EQ(queues, (std::vector{-3, 1, 7, 100, 99997, 100001, 100007, 100100}));
}

// A smaller depth is nearer. Callers count from the middle at 750000, or from the back at 1500000
// when the flag is true.
TEST_F(Meshes, PrimitivesStepNearerAndCallersSetDepthsFromTheMiddle) {
    manager.BeginMesh();
    EXPECT_EQ(manager.CurrentDepth, 1498976.0f);
    builder->AddQuad(RectangleF(), 0, 0, 1, 1);
    builder->AddQuad(RectangleF(), 0, 0, 1, 1);
    EXPECT_EQ(manager.CurrentDepth, 1498761.0f);
    EXPECT_EQ(builder->layers[0]->Current()->Vertices().back().z, 1498761.0f);

    manager.SetDepth(0, false);
    EXPECT_EQ(manager.CurrentDepth, 750000.0f);
    manager.SetDepth(0, true);
    EXPECT_EQ(manager.CurrentDepth, 1500000.0f);
    // The nearest depth reached before the jumps back.
    manager.SetDepthFront();
    EXPECT_EQ(manager.CurrentDepth, 750000.0f);

    // Without a display the context reports a shallow depth buffer, whose depths are scaled.
    ASSERT_TRUE(manager.IsLowDepth());
    Offscreen::SetLowDepthScaling(0.5f);
    // The scaling is static and would carry over into later tests; the guard restores it even if
    // the test returns early.
    const Finally restoreScaling([] { Offscreen::SetLowDepthScaling(1.0f); });
    manager.SetDepth(100, false);
    // At half scale a step of 100 moves the depth by 50. Likewise the back lies at -1500000 in
    // callers' units, because 750000 + 1500000 x 0.5 = 1500000.
    EXPECT_EQ(manager.CurrentDepth, 749950.0f);
    EXPECT_EQ(manager.GetDepthBack(), -1500000);
}

TEST_F(Meshes, AQuadFromARectangleTakesItsCornersInOrderAndCountsItsDepth) {
    manager.BeginMesh();
    // This constructor takes edges, not a size: the quad runs from x 10 to 30 and from y 20 to 40.
    // The v coordinate is flipped, so the edge at y 20 gets v = 1.
    builder->AddQuad(RectangleF(10, 20, 30, 40), 0, 0, 1, 1);
    const MeshBuilder::Group& group = *builder->layers[0]->Current();
    const auto indices = [&] { return std::vector<uint32_t>(group.Indices().begin(), group.Indices().end()); };
    std::vector<std::array<float, 4>> corners;
    for (const host::Vertex& vertex : group.Vertices()) {
        corners.push_back({vertex.x, vertex.y, vertex.u, vertex.v});
    }
    EXPECT_EQ(corners,
              (std::vector<std::array<float, 4>>{{10, 20, 0, 1}, {30, 20, 1, 1}, {30, 40, 1, 0}, {10, 40, 0, 0}}));
    EXPECT_EQ(indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(builder->DepthTotal, 4 * manager.CurrentDepth);
    EXPECT_EQ(builder->currentLayer, builder->layers[0]);

    // The next primitive's indices count from its own first vertex; only the first `count` are taken.
    builder->ReadyAddition();
    builder->AddVertex(host::Vector3{1, 2, 0}, MeshBuilder::WHITE);
    builder->AddVertex(3, 4, 0, 0.5f, 0.5f, MeshBuilder::WHITE);
    builder->AddIndicies(std::array{1, 0, 7}, 2);
    EXPECT_EQ(indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 5, 4}));
    // Eight indices make two whole triangles; the two left over are not counted.
    EXPECT_EQ(builder->GetTriangleCount(), 2);

    builder->Reset();
    EXPECT_EQ(builder->DepthTotal, 0);
    EXPECT_EQ(builder->GetVertexCount(), 0);
}

// A count is checked against the list before anything is stored, so neither the group nor the open
// record keeps part of a refused call. A negative count is no error and adds nothing.
TEST_F(Meshes, ACountOfIndicesPastTheListThrowsAndStoresNothing) {
    manager.BeginMesh();
    const MeshBuilder::Group& group = *builder->layers[0]->Current();
    builder->ReadyAddition();
    builder->AddVertex(0, 0, 0, MeshBuilder::WHITE);
    constexpr std::array TRIS{0, 0, 0};
    for (const int count : {4, 100}) {
        g->BeginMeshRecord();
        EXPECT_THROW(builder->AddIndicies(TRIS, count), IndexOutOfRangeException) << count;
        EXPECT_TRUE(g->EndMeshRecord()->GetRuns().empty()) << count;
        EXPECT_EQ(group.GetIndexCount(), 0) << count;
    }
    builder->AddIndicies(TRIS, -1);
    EXPECT_EQ(group.GetIndexCount(), 0);
    builder->AddIndicies(TRIS, 3);
    EXPECT_EQ(group.GetIndexCount(), 3);
}

// Growth starts from the used count, not from the old capacity. Vertices go to 4, then 4 + 2 + 4 =
// 10, then 8 + 4 + 4 = 16. Indices grow with room for 12 although a quad stores six, so 12 lasts
// for two quads and then becomes 12 + 6 + 12 = 30.
TEST_F(Meshes, StorageGrowsByHalfItsCountPlusTheRequestAndRectanglesGiveTheirSize) {
    manager.BeginMesh();
    const MeshBuilder::Group& group = *builder->layers[0]->Current();
    using Capacities = std::pair<size_t, size_t>;
    // The arrays' own sizes are their capacity; Vertices() and Indices() give just the part in
    // use.
    const auto capacities = [&] { return Capacities(group.verticies.size(), group.indicies.size()); };
    builder->AddQuad(RectangleF(), 0, 0, 1, 1);
    EXPECT_EQ(capacities(), Capacities(4, 12));
    builder->AddQuad(RectangleF(), 0, 0, 1, 1);
    EXPECT_EQ(capacities(), Capacities(10, 12));
    builder->AddQuad(RectangleF(), 0, 0, 1, 1);
    EXPECT_EQ(capacities(), Capacities(16, 30));

    // Rectangle stores edges and ToRect gives a size: 4 - 1 = 3 wide and 7 - 2 = 5 high.
    EXPECT_EQ(Rectangle(1, 2, 4, 7).ToRect(), RectF(1, 2, 3, 5));
    EXPECT_EQ(RectangleF(Rectangle(1, 2, 3, 4)).ToRect(), RectF(1, 2, 2, 2));
}

TEST_F(Meshes, ABuilderGoesAfterAHundredEmptyFramesOfAMainWindow) {
    struct MainWindowShell : RenderShell {
        bool IsMainWindowOnTop() override { return true; }
    };
    manager.EndMesh();
    RenderShell::Install(Make<MainWindowShell>());
    // The installed shell is global, and a failed ASSERT leaves the test at once, so a guard takes
    // it out again.
    const Finally uninstall([] { RenderShell::Install(nullptr); });
    for (int frame = 0; frame < 100; ++frame) {
        // Tested before each of the 100 calls, so the builder must survive the 99th and be gone
        // after the last.
        ASSERT_FALSE(builder->IsDisposed());
        manager.EndMesh();
    }
    EXPECT_TRUE(builder->IsDisposed());
    // The old builder is still referenced here, so a new one cannot share its address and pass for
    // it.
    EXPECT_NE(manager.GetMeshBuilder(builder->material), builder);
}

TEST_F(Meshes, ADisposedBuilderKeepsItsLayersAndCountsButNotItsArrays) {
    builder->AddQuad(RectangleF(), 0, 0, 1, 1);
    manager.Clear();
    EXPECT_TRUE(builder->IsDisposed());
    EXPECT_EQ(builder->layers.size(), 1u);
    EXPECT_EQ(builder->GetVertexCount(), 4);
    EXPECT_EQ(builder->GetTriangleCount(), 2);
    const MeshBuilder::Group& group = *builder->layers[0]->Current();
    EXPECT_TRUE(group.verticies.empty());
    EXPECT_TRUE(group.indicies.empty());
    // The count still says four vertices while the array is empty, so asking for the used part
    // runs past its end.
    EXPECT_THROW(group.Vertices(), IndexOutOfRangeException);
}

// A group's engine mesh takes the group's whole vertex array and its counted indices when it is converted, and only
// then.
TEST_F(Meshes, ConvertingFillsTheEngineMeshOfTheCurrentGroup) {
    const auto triangles = [](const host::Mesh& mesh) {
        return std::vector<uint32_t>(mesh.GetTriangles().begin(), mesh.GetTriangles().end());
    };
    builder->AddQuad(RectangleF(10, 20, 30, 40), 0, 0, 1, 1);
    const Ref<host::Mesh> mesh = builder->GetMesh(0);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->IsDynamic());
    EXPECT_TRUE(mesh->GetVertices().empty());
    // Conversion fills and returns the very mesh that GetMesh handed out empty, so a reference
    // taken earlier sees the new content.
    EXPECT_EQ(builder->ConvertMesh(0), mesh);
    ASSERT_EQ(mesh->GetVertices().size(), 4u);
    EXPECT_EQ(mesh->GetVertices()[2].x, 30);
    EXPECT_TRUE(mesh->HasColors());
    EXPECT_EQ(triangles(*mesh), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));

    // The next frame's single triangle leaves no index of the quad behind.
    manager.BeginMesh();
    builder->ReadyAddition();
    for (int corner = 0; corner < 3; ++corner) {
        builder->AddVertex(static_cast<float>(corner), 0, 0, MeshBuilder::WHITE);
    }
    builder->AddTriangleIndicies();
    // The overload that takes a layer must reach the same engine mesh as the one that takes a
    // layer number.
    EXPECT_EQ(builder->ConvertMesh(builder->layers[0]), mesh);
    // The array is as long as it grew for the quad: its fourth corner goes along, stale, and no index names it.
    ASSERT_EQ(mesh->GetVertices().size(), 4u);
    EXPECT_EQ(mesh->GetVertices()[2].x, 2);
    EXPECT_EQ(mesh->GetVertices()[3].y, 40);
    EXPECT_EQ(triangles(*mesh), (std::vector<uint32_t>{0, 1, 2}));

    // A builder without vertex colours gives its engine mesh none.
    MeshBuilder plain(manager, false, builder->material);
    // The red given here is accepted but never reaches the engine mesh.
    plain.AddQuad(RectangleF(), 0, 0, 1, 1, host::Color32{255, 0, 0, 255});
    EXPECT_FALSE(plain.ConvertMesh(0)->HasColors());

    // A layer number that does not exist, or a null group, gives null and does not throw. After
    // the manager is cleared, even layer 0 has no mesh.
    EXPECT_FALSE(builder->ConvertMesh(7));
    EXPECT_FALSE(builder->GetMesh(7));
    EXPECT_FALSE(builder->ConvertMesh(Ref<MeshBuilder::Group>()));
    manager.Clear();
    EXPECT_FALSE(builder->GetMesh(0));
}

// Set without arguments makes the rectangle equal to a default one, and must clear every edge that
// the earlier calls left.
TEST(Rectangles, SetEmptiesCopiesOrTakesFourEdges) {
    Rectangle rect{1, 2, 3, 4};
    rect.Set(Rectangle{5, 6, 9, 10});
    EXPECT_EQ(rect, (Rectangle{5, 6, 9, 10}));
    rect.Set();
    EXPECT_EQ(rect, Rectangle{});
    RectangleF rectF(1, 2, 3, 4);
    rectF.Set(RectangleF(0.5f, 1, 2, 3));
    EXPECT_EQ(rectF, RectangleF(0.5f, 1, 2, 3));
    rectF.Set();
    EXPECT_EQ(rectF, RectangleF());
}

}  // namespace
}  // namespace quorvel
