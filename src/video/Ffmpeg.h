#pragma once
// FFmpeg's C headers, for src/video alone: nothing else in the game sees them.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace qr {

// FFmpeg's libraries print their notes on standard error; the game says
// itself what went wrong, so they are kept quiet.
inline void KeepFfmpegQuiet() { av_log_set_level(AV_LOG_QUIET); }

}  // namespace qr
