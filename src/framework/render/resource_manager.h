// A resource package: the images, sprite animations and sounds of one archive, addressed by their index in its lists.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "framework/render/image.h"
#include "framework/render/seb.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class InputStream;
class JarInflater;
class SoundBase;

/// Loading runs on the UI thread in time slices, so frames go on while a worker loads a package. An entry that fails is
/// logged and leaves its slot null; a damaged archive or a malformed number in a list throws.
class ResourceManager : public Object {
public:
    static constexpr int RES_IMAGE = 0;
    static constexpr int RES_SEB = 1;
    static constexpr int RES_SOUND = 2;
    static constexpr int RES_FIGURE = 3;
    static constexpr int RES_ACT_TABLE = 4;
    static constexpr int RES_TEXTURE = 5;
    static constexpr int RES_GROUP = 6;
    static constexpr int RES_COUNT = 7;

    static constexpr int SOUND_MLD = 0;
    static constexpr int SOUND_MMF = 1;
    static constexpr int SOUND_SPF = 2;
    static constexpr int SOUND_MIDI = 3;
    static constexpr int SOUND_WAVE = 4;
    static constexpr int SOUND_JET = 5;
    static constexpr int SOUND_OGG = 6;

    static constexpr std::array<const char*, RES_COUNT> LIST_FILE{"img.inf", "seb.inf", "snd.inf", "fig.inf",
                                                                  "act.inf", "tex.inf", "grp.inf"};
    static constexpr std::array SOUND_EXT{"mld", "mmf", "spf", "mid", "wav", "jet", "ogg"};

    /// Bits of `SetRecordNameBits`: which things get their file name as their name.
    static constexpr int NAME_IMAGE = 1;
    static constexpr int NAME_SEB = 2;
    static constexpr int NAME_SOUND = 4;

    /// Processes one index; false past the end.
    using AsyncProcessMethod = std::function<bool(int index)>;

    /// The names of the lists. Null is the default, an empty name is no list, and ".inf" may be left out.
    explicit ResourceManager(const String& imgList = nullptr, const String& sebList = nullptr,
                             const String& sndList = nullptr, const String& figList = nullptr,
                             const String& actList = nullptr, const String& texList = nullptr,
                             const String& grpList = nullptr);

    // Loading. `m3dVer` makes no difference. Loading a loaded package again takes only its "../" entries.

    void Load(const Bytes& data, int m3dVer = 0);
    /// A folder archive.
    void Load(const String& directory, int m3dVer = 0);
    /// An archive in a record store. Its images are decoded when first drawn, and may expire.
    void Load(int rsId, int rcId, int m3dVer);
    /// The archive stays open.
    void Load(JarInflater& jar, int m3dVer = 0);
    /// An archive that comes with the code, such as the framework's own: `Load(assembly, name)`, named apart from the
    /// folder form, since the modules are linked into the program and only the name tells which.
    void LoadEmbedded(const String& name);

    /// The two steps of `Load`, between which the lists may be changed.
    void LoadReady(JarInflater& jar);
    void LoadReady(const Bytes& data);
    void LoadStart(JarInflater& jar, int m3dVer = 0);
    void LoadStart(const Bytes& data, int m3dVer = 0);
    void SetLoadFileList(int type, const Array<String>& list);

    /// Disposes everything loaded; the package can be loaded again.
    void Dispose(bool keepFileList = false);
    void _init(bool keepFileList = false);

    static Ref<Image> LoadImage(const Bytes& src, Image::Format format = Image::Format::Default,
                                Image::Filter filterMode = Image::Filter::Default);
    static Ref<Image> LoadImage(InputStream& stream, Image::Format format = Image::Format::Default,
                                Image::Filter filterMode = Image::Filter::Default);
    static Ref<Seb> LoadSeb(const Bytes& src);
    static Ref<Seb> LoadSeb(InputStream& stream);
    /// Null for every kind but `SOUND_OGG`.
    static Ref<SoundBase> LoadSound(const String& file, int format);
    /// Sounds come from files only: these two throw.
    static Ref<SoundBase> LoadSound(const Bytes& src, int format);
    static Ref<SoundBase> LoadSound(InputStream& stream, int format);

    // Access.

    /// The custom image that stands in for `texId`, or else the package's own.
    Ref<Image> GetImage(int texId) const;
    const String& GetFolderName() const { return folderName_; }
    /// Keeps the text up to its last "." or, failing that, its last "/".
    void SetFolderName(const String& folderName);
    /// An entry without the folders of a "../" name.
    static String GetFileName(const String& file);
    /// Whether the next `LoadStart` takes this entry.
    bool CheckFileEffective(const String& file) const;
    /// Mend: a guard that the start's loads add to the loading steps, so that a damaged archive does not pass as
    /// loaded. Throws the `DataErrorException` of `file` when the package lists pictures, or animations, and none of
    /// them loaded, or when its animations loaded and it has no pictures for them. One may fail alone, but a package
    /// that has lost them all has a damaged archive, which can read without an error.
    void CheckContent(const String& file) const;
    int GetRecordNameBits() const { return recordNameBits_; }
    Ref<ResourceManager> SetRecordNameBits(int bits);
    int GetProgTotal() const { return loadNum_; }
    int GetProgNow() const { return loadCnt_; }
    /// In percent.
    int GetProgLevel() const { return loadNum_ == 0 ? 0 : loadCnt_ * 100 / loadNum_; }
    /// The packages that are loaded or loading.
    static const std::vector<Ref<ResourceManager>>& All() { return all_; }

    // Tasks over all images.

    void UseAllImages();
    void UnuseAllImages();
    /// Brings the images into memory to stay: the encoded bytes of a record's images that keep them, the textures of
    /// the others.
    void LoadJarImages();
    void DisposeJarImages();
    /// Runs `method` for 0, 1, 2, ... on the UI thread, in slices of `yieldTime` milliseconds, and waits for the end.
    static void StartAsyncTask(int64_t yieldTime, const AsyncProcessMethod& method);

    /// The open archive of a record, which stays open until the end of the draw pass.
    static Ref<JarInflater> OpenJarCache(int rsId, int rcId);
    static void CloseJarCache();

    // Drawing animation `sebId`: its current frame, or `frame` modulo the frame count (which drops the mirror part).

    void DrawSeb(Graphics& g, float x, float y, int sebId);
    void DrawSeb(Graphics& g, float x, float y, int sebId, int frame, int layer = Seb::ALL_LAYERS);
    void DrawSebAnchor(Graphics& g, float x, float y, int sebId, int anchor);
    void DrawSebAnchor(Graphics& g, float x, float y, int sebId, int frame, int anchor);
    void DrawSebAnchor(Graphics& g, float x, float y, int sebId, int frame, int layer, int anchor);
    /// Each depth run is drawn at its own depth plus `depth`.
    void RenderSeb(Graphics& g, float x, float y, float depth, int sebId);
    void RenderSeb(Graphics& g, float x, float y, float depth, int sebId, int frame);
    void RenderSeb(Graphics& g, float x, float y, float depth, int sebId, int frame, int layer);
    void RenderSebAnchor(Graphics& g, float x, float y, float depth, int sebId, int anchor);
    void RenderSebAnchor(Graphics& g, float x, float y, float depth, int sebId, int frame, int anchor);
    void RenderSebAnchor(Graphics& g, float x, float y, float depth, int sebId, int frame, int layer, int anchor);
    /// The origin at which the frame's rectangle takes the anchored place at (x, y).
    std::array<float, 2> GetSebAnchorPosition(float x, float y, int sebId, int frame, int anchor) const;
    std::array<float, 2> GetSebAnchorPositionF(float x, float y, int sebId, int frame, int anchor) const;

    /// The length of a loading slice in milliseconds.
    static inline int YieldTime = 150;

    Array<Ref<Image>> img;
    Array<Ref<Seb>> seb;
    Array<Ref<SoundBase>> sound;
    /// The entries of the lists, by `RES_` number; once loaded, in the order of their slots.
    std::array<Array<String>, RES_COUNT> list_;
    ImageMap CustomImages;
    bool loaded_ = false;

private:
    class Loader;

    /// The packaged clip that `LoadSound(file, format)` reads, so that a load can read its clips ahead; null for a
    /// kind that reads none.
    static String SoundClipName(const String& file, int format);

    static inline std::vector<Ref<ResourceManager>> all_;

    std::array<String, RES_COUNT> listFile_;
    String directory_;  ///< What goes before the names of sound files.
    String folderName_;
    int rsId_ = Image::NO_RECORD;  ///< With `rcId_`: the record that the package was loaded from.
    int rcId_ = Image::NO_RECORD;
    int loadNum_ = 0;
    int loadCnt_ = 0;
    int recordNameBits_ = 255;
};

}  // namespace quorvel
