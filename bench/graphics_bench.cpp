// A crowded frame through `Graphics`, against the same quads handed straight to OpenGL.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <random>

#include "framework/render/canvas_paint.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/text/font.h"
#include "host/fonts.h"
#include "raw_quads.h"
#include "support/gl_test.h"

namespace {

using namespace quorvel;

// The raw renderer divides by these two to turn pixels into clip coordinates, so the test screen
// has to be opened at exactly this size.
constexpr int WIDTH = host::DEFAULT_SCREEN_WIDTH;
constexpr int HEIGHT = host::DEFAULT_SCREEN_HEIGHT;
constexpr int SPRITES = 2000;
constexpr int LABELS = 100;
constexpr int MATERIALS = 4;
constexpr int SPRITE_SIDE = 32;
constexpr int FONT_SIZE = 24;

struct Scene {
    struct Sprite {
        // Index into `images`; the raw renderer also uses it to gather the sprites of one texture
        // into one batch.
        int image;
        float x, y;
    };
    struct Label {
        String text;
        float x, y;
    };

    std::vector<Ref<Image>> images;
    std::vector<Sprite> sprites;
    std::vector<Label> labels;
};

// Builds the same scene on every run, because the generator has a fixed seed. Sprites and labels
// draw from that one generator in turn, so changing SPRITES also moves the labels.
Scene MakeScene() {
    Scene scene;
    for (int i = 0; i < MATERIALS; ++i) {
        const Ref<Image> image = Image::CreateImage(SPRITE_SIDE, SPRITE_SIDE, Image::Format::ARGB32);
        // Only the inner 24 x 24 pixels are filled, which leaves a border of 4 on each side. Red
        // is 60 * i, here 0 to 180, and would pass 255 from a sixth image on.
        image->Clear(4, 4, SPRITE_SIDE - 8, SPRITE_SIDE - 8, Graphics::GetColorOfRGB(60 * i, 120, 200));
        scene.images.push_back(image);
    }
    std::mt19937 random(1);
    // Whole numbers from 0 to limit - 1, so the limit must be above zero. Subtracting the sprite's
    // side from the screen's keeps each sprite wholly on the screen.
    const auto below = [&](int limit) { return static_cast<float>(random() % limit); };
    for (int i = 0; i < SPRITES; ++i) {
        // Neighbours in the list never share an image, so drawing in list order asks for another
        // texture at every sprite.
        scene.sprites.push_back({i % MATERIALS, below(WIDTH - SPRITE_SIDE), below(HEIGHT - SPRITE_SIDE)});
    }
    for (int i = 0; i < LABELS; ++i) {
        scene.labels.push_back({Concat("Lap ", i), below(WIDTH - 4 * FONT_SIZE), below(HEIGHT - FONT_SIZE)});
    }
    return scene;
}

void DrawThroughGraphics(const Scene& scene) {
    const Ref<Graphics> g = CanvasPaint::BeginPaint();
    g->BeginGLRender(false);
    for (const Scene::Sprite& sprite : scene.sprites) {
        g->DrawImage(scene.images[sprite.image], sprite.x, sprite.y);
    }
    Font::PushLocalizeSetting(false);
    g->PushFont(FONT_SIZE);
    for (const Scene::Label& label : scene.labels) {
        g->DrawString(label.text, label.x, label.y);
    }
    CanvasPaint::EndPaint();
}

/// The least that OpenGL needs for the scene: one streamed draw per texture, with the labels rasterised beforehand.
class RawRenderer {
public:
    // Needs a current OpenGL context, and keeps a reference to the scene, which must outlive it.
    // Rasterising the labels here keeps that cost out of the timed frames.
    explicit RawRenderer(const Scene& scene)
        : scene_(scene),
          cutOut_(bench::BuildQuadProgram("if (result.a < 0.01) discard;")),
          blended_(bench::BuildQuadProgram("")) {
        for (const Scene::Label& label : scene.labels) {
            const host::Bitmap bitmap = host::RasterizeText(label.text, {.fontSize = FONT_SIZE});
            labels_.push_back(Make<host::Texture2D>(bitmap.width, bitmap.height));
            labels_.back()->SetPixels(bitmap.pixels);
        }
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &buffer_);
    }

    void Draw() {
        GLint hostVertexArray = 0;
        GLint hostBuffer = 0;
        GLint hostProgram = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &hostVertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &hostBuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &hostProgram);
        SetState();
        DrawSprites();
        DrawLabels();
        glBindVertexArray(hostVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, hostBuffer);
        // A program in use would hide the host's program pipeline.
        glUseProgram(hostProgram);
    }

private:
    struct Vertex {
        float x, y, z, u, v;
    };

    void SetState() const {
        glBindVertexArray(vertexArray_);
        // The attribute pointers below record whichever buffer is bound when they are set, so this
        // binding has to come first.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Draws 500 sprites per texture in 4 calls, yet keeps the list's overlaps through depth.
    // Sprite 8 (image 0, z -0.004) is drawn before sprite 5 (image 1, z -0.0025) but is nearer, so
    // it stays on top under a less-than depth test. The discard in the shader keeps transparent
    // pixels from writing depth and hiding sprites drawn later.
    void DrawSprites() {
        glUseProgram(cutOut_);
        glEnable(GL_DEPTH_TEST);
        for (int image = 0; image < MATERIALS; ++image) {
            host::Texture& texture = *scene_.images[image]->GetImage();
            for (int i = 0; i < SPRITES; ++i) {
                const Scene::Sprite& sprite = scene_.sprites[i];
                if (sprite.image == image) AddQuad(texture, sprite.x, sprite.y, -static_cast<float>(i) / SPRITES);
            }
            Flush(texture);
        }
    }

    // Every label has its own texture and so takes its own call, 100 in all. Without the depth
    // test they land over all the sprites, in list order.
    void DrawLabels() {
        glUseProgram(blended_);
        glDisable(GL_DEPTH_TEST);
        for (int i = 0; i < LABELS; ++i) {
            AddQuad(*labels_[i], scene_.labels[i].x, scene_.labels[i].y, 0);
            Flush(*labels_[i]);
        }
    }

    // Turns pixels from the top left into clip coordinates, where y points up: (0, 0) becomes (-1,
    // 1) and the middle of the screen (0, 0). The six vertices are two triangles, with v = 1 along
    // the top edge.
    void AddQuad(const host::Texture& texture, float x, float y, float z) {
        const float left = 2 * x / WIDTH - 1;
        const float top = 1 - 2 * y / HEIGHT;
        const float right = left + 2.0f * texture.GetWidth() / WIDTH;
        const float bottom = top - 2.0f * texture.GetHeight() / HEIGHT;
        vertices_.insert(vertices_.end(), {{left, top, z, 0, 1},
                                           {right, top, z, 1, 1},
                                           {right, bottom, z, 1, 0},
                                           {left, top, z, 0, 1},
                                           {right, bottom, z, 1, 0},
                                           {left, bottom, z, 0, 0}});
    }

    // Draws all quads gathered since the last flush with one texture, so they must all belong to
    // it. Clearing stops the next batch from repeating them and keeps the vector's capacity for
    // later frames.
    void Flush(host::Texture& texture) {
        texture.Bind();
        glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, vertices_.size());
        vertices_.clear();
    }

    const Scene& scene_;
    GLuint cutOut_;
    GLuint blended_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    // In the order of the scene's labels; the same index finds the text's position.
    std::vector<Ref<host::Texture2D>> labels_;
    std::vector<Vertex> vertices_;
};

/// The two take turns, so that a busy machine slows both alike. `vs_raw_gl` should stay below 1.5.
void SpritesAndLabels(benchmark::State& state) {
    test::OpenTestScreen(WIDTH, HEIGHT);
    const Scene scene = MakeScene();
    RawRenderer raw(scene);
    const auto rawFrame = [&] { return bench::TimeFrame([&] { raw.Draw(); }); };
    const auto graphicsFrame = [&] { return bench::TimeFrame([&] { DrawThroughGraphics(scene); }); };

    // One untimed frame of each kind takes the first-use costs out of the measurement.
    rawFrame();
    const int64_t callsBefore = host::GetDrawCallCount();
    graphicsFrame();
    // Counts one call for each label and takes those off, so a difference of 104 would be reported
    // as 4.
    state.counters["sprite_draw_calls"] = static_cast<double>(host::GetDrawCallCount() - callsBefore - LABELS);

    double rawSeconds = 0;
    double graphicsSeconds = 0;
    for (auto _ : state) {
        rawSeconds += rawFrame();
        const double seconds = graphicsFrame();
        graphicsSeconds += seconds;
        // Only the frame through `Graphics` is the benchmark's reported time; the raw frame enters
        // through the ratio alone.
        state.SetIterationTime(seconds);
    }
    // Both sums cover the same number of frames, so this is also the ratio of the means: 3 ms
    // against 2 ms gives 1.5.
    state.counters["vs_raw_gl"] = graphicsSeconds / rawSeconds;
}
BENCHMARK(SpritesAndLabels)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
