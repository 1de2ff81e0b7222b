/*
 * Checks which material a drawing state leads to, and the shader text behind such materials.
 * Drawing state set on a Graphics object goes to the shared MaterialManager, which hands back a
 * cached material; the tests compare its key, its queue and its identity. Because that manager is
 * a process-wide instance, the fixture clears it after each test, so expiry and caching start from
 * an empty cache. The ShaderCode tests need no manager: they turn name bits into shader source, or
 * into files through a tree of flag nodes.
 */
#include <gmock/gmock.h>

#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/material_manager.h"
#include "host/files.h"
#include "support/gl_test.h"
#include "support/scratch_folders.h"

namespace quorvel {
namespace {

using testing::HasSubstr;
using SB = ShaderBuilder;

// The alpha type is set by hand, so a test picks it independently of the single red pixel. The red
// itself matters where a tint is drawn and read back from the screen.
Ref<Image> Picture(int alphaType) {
    const Ref<host::Texture2D> texture = Make<host::Texture2D>(1, 1);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    const Ref<Image> image = Make<Image>(Ref<host::Texture>(texture));
    image->SetAlphaType(alphaType);
    return image;
}

// Members are built before the constructor body runs and destroyed after the destructor body, so
// the graphics object exists when rendering begins, and the image is still alive while the manager
// lets go of its materials.
struct Materials : test::GlTest {
    Materials() { g->BeginGLRender(false); }
    ~Materials() override { manager.Clear(); }

    // An order of -1 leaves the key without an OT suffix, while 1 and 2 add OT1 and OT2 and also
    // move the material to the alpha or transparent queue.
    Ref<Material> Plain(const Ref<Image>& image, float alpha = 1.0f, int order = -1) {
        return manager.GetMaterial(*g, image, alpha, false, order, false, false, false);
    }

    MaterialManager& manager = MaterialManager::GetInstance();
    Ref<Graphics> g = Make<Graphics>();
    Ref<Image> opaque = Picture(Image::ALPHATYPE_OPAQUE);
};

// Source 255 with destination 0 counts as plain replacement even under OP_ADD. A source of 128
// already needs the tinted shader, so the key loses its Unc part. Alpha 0.5 selects Trans and
// alpha 0 selects Alpha, and subtraction sits one queue before the other transparent materials, at
// 2999.
TEST_F(Materials, TheDrawingStateChoosesShaderAndQueue) {
    const struct {
        int op, src, dst;
        float alpha;
        int order;
        const char* key;
        int queue;
    } cases[] = {
        {Graphics::OP_REPL, 255, 0, 1.0f, -1, "Quorvel/Unc/Texture-Opaque", 2000},
        {Graphics::OP_ADD, 255, 0, 1.0f, -1, "Quorvel/Unc/Texture-Opaque", 2000},
        {Graphics::OP_REPL, 128, 0, 1.0f, -1, "Quorvel/Texture-Opaque", 2000},
        {Graphics::OP_REPL, 255, 0, 0.5f, -1, "Quorvel/Texture-Trans", 3000},
        {Graphics::OP_REPL, 255, 0, 0.0f, -1, "Quorvel/Texture-Alpha", 2500},
        {Graphics::OP_REPL, 255, 0, 1.0f, 1, "Quorvel/Unc/Texture-AlphaOT1", 2500},
        {Graphics::OP_REPL, 255, 0, 1.0f, 2, "Quorvel/Unc/Texture-TransOT2", 3000},
        {Graphics::OP_ADD, 128, 127, 1.0f, -1, "Quorvel/Texture-Add0-Trans", 3000},
        {Graphics::OP_ADD, 128, 255, 1.0f, -1, "Quorvel/Texture-Add1-Trans", 3000},
        {Graphics::OP_SUB, 0, 128, 1.0f, -1, "Quorvel/Texture-Sub2-Trans", 2999},
    };
    // All rows share one Graphics object, so a row must set the whole render mode; whatever it
    // left out would leak in from the row before.
    for (const auto& c : cases) {
        g->SetRenderMode(c.op, c.src, c.dst);
        const Ref<Material> material = Plain(opaque, c.alpha, c.order);
        EXPECT_EQ(material->key_, c.key);
        EXPECT_EQ(material->GetRenderQueue(), c.queue) << c.key;
    }
    // Clearing and clipping take no key part from the subtractive mode that the last row left
    // behind.
    EXPECT_EQ(manager.GetMaterial(*g, true, true, false)->key_, "Quorvel/Clear/ColorDepth");
    EXPECT_EQ(manager.GetMaterial(*g, nullptr, {}, true)->key_, "Quorvel/Clip/Shape");
}

TEST_F(Materials, VertexColoursDecideTintAndAlpha) {
    // Only the middle one of three vertices varies, so a single differing vertex must be enough to
    // change the shader.
    const auto keyOf = [&](host::Color second) {
        return manager.GetMaterial(*g, opaque, std::array{host::COLOR_WHITE, second, host::COLOR_WHITE}, false)->key_;
    };
    EXPECT_EQ(keyOf({1, 1, 1, 1}), "Quorvel/Unc/Texture-Opaque");
    EXPECT_EQ(keyOf({0.5f, 1, 1, 1}), "Quorvel/Texture-Opaque");
    EXPECT_EQ(keyOf({1, 1, 1, 0.5f}), "Quorvel/Texture-Trans");
    // An alpha of 0.005 is treated like the full zero of the previous test, not like a translucent
    // 0.5.
    EXPECT_EQ(keyOf({1, 1, 1, 0.005f}), "Quorvel/Texture-Alpha");
}

// The queue offset is written into the key with its sign and added to the base queue, 2000 - 5 =
// 1995. Materials that differ just in queue still point to one shader object.
TEST_F(Materials, QueuesAndBlendColoursSplitMaterialsButShareTheShader) {
    const Ref<Material> plain = Plain(opaque);
    EXPECT_EQ(Plain(opaque), plain);
    g->SetRenderQueue(10);
    EXPECT_EQ(Plain(opaque)->key_, "Quorvel/Unc/Texture-Opaque,q+10");
    g->SetRenderQueue(-5);
    EXPECT_EQ(Plain(opaque)->key_, "Quorvel/Unc/Texture-Opaque,q-5");
    EXPECT_EQ(Plain(opaque)->GetRenderQueue(), 1995);
    EXPECT_EQ(Plain(opaque)->GetShader(), plain->GetShader());

    // The offset of -5 is still in force here, so the two materials compared below differ in
    // nothing but their blend colour.
    g->SetBlendMode(Graphics::BLEND_COLOR, 0, 255, 0, 255);
    const Ref<Material> green = Plain(opaque);
    g->SetBlendMode(Graphics::BLEND_COLOR, 0, 0, 255, 128);
    EXPECT_NE(Plain(opaque), green);

    // A variant for another image keeps the tint.
    const Ref<Image> other = Picture(Image::ALPHATYPE_OPAQUE);
    const Ref<Material> variant = manager.GetMaterial(*Plain(opaque), other);
    EXPECT_EQ(manager.GetMaterial(*Plain(opaque), other), variant);
    variant->SetPass(0);
    // The triangle is far larger than needed, so that the pixel at (5, 5) lies well inside it.
    Material::DrawImmediate(host::Primitive::Triangles, std::vector<host::Vertex>{{0, 0}, {999, 0}, {0, 999}});
    // Blue at 128 of 255 over the red picture gives red 255 x 127 / 255 = 127 (7F) and blue 128
    // (80). An untinted variant would show pure red.
    EXPECT_TRUE(test::ColorNear(test::ScreenPixel(5, 5), 0xFF7F0080));
}

TEST_F(Materials, IdleMaterialsExpireOneAtATime) {
    const Ref<Material> untinted = Plain(opaque);
    const Ref<Material> first = Plain(opaque, 0.5f);
    const Ref<Material> second = Plain(opaque, 0.0f);
    // The check comes before each call, so the material must survive 50 passes and go in the 51st.
    // That pass takes one material and leaves the other two, and holding a reference does not
    // prevent the disposal.
    for (int pass = 0; pass < 51; pass++) {
        EXPECT_FALSE(first->IsDisposed());
        manager.RemoveInvalidMaterials();
    }
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_FALSE(second->IsDisposed() || untinted->IsDisposed());
    // Asking a disposed material for its engine material brings it back to life.
    first->GetMaterial();
    EXPECT_FALSE(first->IsDisposed());
}

TEST_F(Materials, UntexturedMaterialsOutliveTheReleaseOfEveryImage) {
    const Ref<Material> clear = manager.GetMaterial(*g, true, true, false);
    EXPECT_EQ(manager.GetMaterial(*g, true, true, false), clear);
    EXPECT_EQ(clear->GetImage(), nullptr);
    const Ref<Material> textured = Plain(opaque);

    // As when the game lets go of its resources: every picture is disposed, the key of untextured drawing too.
    for (const Ref<Image>& image : Image::All()) {
        image->Dispose();
    }
    // One pass is enough here, unlike the 51 that an idle material takes, because the textured
    // material has lost its image.
    manager.RemoveInvalidMaterials();
    EXPECT_TRUE(textured->IsDisposed());
    EXPECT_FALSE(clear->IsDisposed());
    EXPECT_EQ(manager.GetMaterial(*g, true, true, false), clear);
}

TEST(ShaderCode, EachTemplateIsFilledForItsBits) {
    const std::pair<int, std::vector<const char*>> cases[] = {
        {SB::NAMEBIT_CLEAR_STENCIL,
         {"\r\n                Shader \"Quorvel/Clear/Stencil\" {\r\n", "ZWrite Off Cull Off ZTest Always",
          "ColorMask 0", "Stencil { Ref 0 Comp always Pass replace }"}},
        {SB::NAMEBIT_SETCLIP | SB::NAMEBIT_MASKMODE | SB::NAMEBIT_TEXTURE,
         {"Quorvel/Mask/Texture", "Stencil { Ref 0 Comp", "{ combine texture }"}},
        {SB::NAMEBIT_GUI | SB::NAMEBIT_ADD | SB::NAMEBIT_INDEX0,
         {"Quorvel/GUI/Shape-Add0", "\"Queue\"=\"Geometry\"", "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha"}},
        {SB::NAMEBIT_TEXTURE | SB::NAMEBIT_BLEND | SB::NAMEBIT_SUB | SB::NAMEBIT_INDEX2 | SB::NAMEBIT_TRANSPARENT,
         {"\"Transparent-1\"", "Blend Zero OneMinusSrcAlpha", "_BlendAlpha (", "lerp(constant)"}},
    };
    // The generated code keeps the carriage returns and the deep indentation of its template; the
    // exported files in the next test have neither.
    for (const auto& [bits, pieces] : cases) {
        const std::string code = SB::GetCode(bits).Utf8();
        for (const char* piece : pieces) {
            EXPECT_THAT(code, HasSubstr(piece));
        }
        // An apostrophe or an opening angle bracket in the finished code counts as a failure, so
        // new template text must not produce one.
        EXPECT_EQ(code.find_first_of("'<"), std::string::npos) << code;
    }
}

TEST(ShaderCode, TheExportWritesAnIndentedFileForEachLeaf) {
    const test::ScratchFolders folders;
    // A leaf takes one flag from each level: two choices at the root times two below make four
    // files, with the SETCLIP bit added to every one. Choosing 0 twice leaves SETCLIP alone, which
    // is the Clip/Shape file.
    const Ref<SB::Node> root = SB::Node::New({0, SB::NAMEBIT_TEXTURE});
    root->Add({0, SB::NAMEBIT_MASKMODE});
    SB::OutputShaders(*root, SB::NAMEBIT_SETCLIP);

    const std::vector<std::string> files = host::ListFiles(folders.Path(""));
    ASSERT_EQ(files.size(), 4u);
    EXPECT_THAT(files[0], testing::EndsWith("shader/Quorvel/Clip/Shape.shader"));
    const std::vector<uint8_t> bytes = *host::ReadFile(folders.Path(files[0]));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_THAT(text, testing::StartsWith("Shader \"Quorvel/Clip/Shape\" {\n\tProperties {\n\t\t_MainTex"));
    EXPECT_THAT(text, testing::EndsWith("Pass replace }\n\t\t}\n\t}\n}"));
}

// An empty flag list becomes a single 0, so the node still offers one choice. Clearing the
// original's children shows that the copy owns its own, and Top() shows that their parent links
// lead to the copy and not to the old root.
TEST(ShaderCode, ANodeCopiesItsSubtree) {
    const Ref<SB::Node> root = SB::Node::New(std::vector<int>());
    root->Add({1, 2})->Add({4, 8});
    const Ref<SB::Node> copy = root->Clone();
    root->Nodes.clear();
    EXPECT_EQ(copy->Flags, std::vector{0});
    EXPECT_EQ(copy->Nodes[0]->Nodes[0]->Top(), copy);
}

}  // namespace
}  // namespace quorvel
