#include "platform/VideoModuleLoader.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace qr {

namespace {

struct LoadResult {
    const VideoModule* module = nullptr;
    std::string error;
};

LoadResult Load(const std::filesystem::path& file) {
    // Its own symbols stay local: the module brings FFmpeg and nothing of it
    // should stand in for a name the game or another library uses.
    void* object = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!object) return {nullptr, "cannot load the video encoder " + file.string() + ": " + dlerror()};
    using Entry = const VideoModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(object, kVideoModuleEntry));
    const VideoModule* module = entry ? entry() : nullptr;
    if (!module || module->version != kVideoModuleVersion) {
        dlclose(object);
        return {nullptr, "the video encoder " + file.string() + " belongs to another build of the game"};
    }
    return {module, {}};
}

// Says why at every attempt, as a sink that could not start would.
class UnavailableVideoSink final : public VideoSink {
public:
    explicit UnavailableVideoSink(std::string why) : why_(std::move(why)) {}
    bool Open(const std::filesystem::path&, const VideoSettings&) override { return false; }
    int Passes() const override { return 1; }
    bool AddFrame(const Surface&) override { return false; }
    bool EndPass() override { return false; }
    bool Finish() override { return false; }
    void Abandon() override {}
    std::string Error() const override { return why_; }

private:
    std::string why_;
};

// Loads the module when the video is opened: FFmpeg brings some hundred and
// fifty libraries, and a replay refused before then should not wait for them.
class ModuleVideoSink final : public VideoSink {
public:
    explicit ModuleVideoSink(std::filesystem::path folder) : folder_(std::move(folder)) {}
    bool Open(const std::filesystem::path& path, const VideoSettings& settings) override {
        if (!sink_) {
            std::string error;
            const VideoModule* module = LoadVideoModule(folder_, error);
            sink_ = module ? module->makeSink() : std::make_unique<UnavailableVideoSink>(std::move(error));
        }
        return sink_->Open(path, settings);
    }
    int Passes() const override { return sink_ ? sink_->Passes() : 1; }
    bool AddFrame(const Surface& frame) override { return sink_ && sink_->AddFrame(frame); }
    bool EndPass() override { return sink_ && sink_->EndPass(); }
    bool Finish() override { return sink_ && sink_->Finish(); }
    void Abandon() override {
        if (sink_) sink_->Abandon();
    }
    std::string Error() const override { return sink_ ? sink_->Error() : "the video was not opened"; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<VideoSink> sink_;
};

}  // namespace

const VideoModule* LoadVideoModule(const std::filesystem::path& folder, std::string& error) {
    static std::mutex lock;
    static std::map<std::filesystem::path, LoadResult> loaded;
    const std::lock_guard<std::mutex> guard(lock);
    const std::filesystem::path file = folder / kVideoModuleFile;
    auto found = loaded.find(file);
    if (found == loaded.end()) found = loaded.emplace(file, Load(file)).first;
    error = found->second.error;
    return found->second.module;
}

VideoSinkFactory VideoModuleSinks(const std::filesystem::path& folder) {
    return [folder]() -> std::unique_ptr<VideoSink> { return std::make_unique<ModuleVideoSink>(folder); };
}

}  // namespace qr
