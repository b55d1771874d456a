#pragma once
// The video encoder module as the build made it, beside the built game.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/VideoModuleLoader.h"

namespace qr::test {

#ifdef QR_BUILD_DIR
inline VideoSinkFactory BuiltVideoSinks() { return VideoModuleSinks(QR_BUILD_DIR); }

// A written video read back through the module; a module that cannot be
// loaded fails the test, saying why.
inline std::optional<VideoFileFacts> ProbeExportedVideo(const std::filesystem::path& file, double frameAtSeconds) {
    std::string error;
    const VideoModule* module = LoadVideoModule(QR_BUILD_DIR, error);
    if (!module) {
        ADD_FAILURE() << error;
        return std::nullopt;
    }
    return module->probe(file, frameAtSeconds);
}
#endif

}  // namespace qr::test
