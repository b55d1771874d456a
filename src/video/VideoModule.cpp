/*
 * The exported entry point returns one static table: the version, the sink maker and the video
 * probe.
 */
#include "video/VideoModule.h"

#include "video/FfmpegVideoSink.h"

extern "C" __attribute__((visibility("default"))) const qr::VideoModule* QrVideoModule() {
    static const qr::VideoModule module{qr::kVideoModuleVersion, qr::MakeFfmpegVideoSink, qr::ProbeVideo};
    return &module;
}
