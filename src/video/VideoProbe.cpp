/*
 * Opens a video file, decodes every frame of its best video stream, and reports its codec, pixel
 * format, size, frame rate, duration and frame count. It also returns a picture of the frame at or
 * before a given time. Reading holds the FFmpeg objects and frees them whenever ProbeVideo
 * returns. ToSurface converts a decoded frame into a game Surface.
 */
#include "video/VideoProbe.h"

#include <memory>

#include "video/Ffmpeg.h"

namespace qr {

namespace {

// The destructor releases the conversion, packet, frame, codec and input in that order, on every
// return.
struct Reading {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* toSurface = nullptr;
    ~Reading() {
        sws_freeContext(toSurface);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// sws_getCachedContext reuses the context while the frame's size and format stay the same. BGR0
// gives four bytes per pixel, written from Row(0) with a stride of width * 4. SWS_POINT copies
// without filtering, since the size is unchanged. The mask clears the fourth byte.
Surface ToSurface(Reading& r, const AVFrame& frame) {
    Surface picture(frame.width, frame.height);
    r.toSurface = sws_getCachedContext(r.toSurface, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                       frame.width, frame.height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr,
                                       nullptr);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(picture.Row(0))};
    const int stride[1] = {frame.width * 4};
    sws_scale(r.toSurface, frame.data, frame.linesize, 0, frame.height, out, stride);
    for (Pixel& p : picture.Pixels()) p &= 0xFFFFFF;
    return picture;
}

}  // namespace

std::optional<VideoFileFacts> ProbeVideo(const std::filesystem::path& file, double frameAtSeconds) {
    KeepFfmpegQuiet();
    Reading r;
    if (avformat_open_input(&r.format, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    if (avformat_find_stream_info(r.format, nullptr) < 0) return std::nullopt;
    const AVCodec* decoder = nullptr;
    // Picks the file's preferred video stream along with a decoder for it.
    const int index = av_find_best_stream(r.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder) return std::nullopt;
    const AVStream* stream = r.format->streams[index];
    r.codec = avcodec_alloc_context3(decoder);
    r.frame = av_frame_alloc();
    r.packet = av_packet_alloc();
    if (!r.codec || !r.frame || !r.packet) return std::nullopt;
    if (avcodec_parameters_to_context(r.codec, stream->codecpar) < 0) return std::nullopt;
    if (avcodec_open2(r.codec, decoder, nullptr) < 0) return std::nullopt;

    VideoFileFacts facts;
    facts.codec = avcodec_get_name(stream->codecpar->codec_id);
    const char* pixels = av_get_pix_fmt_name(static_cast<AVPixelFormat>(stream->codecpar->format));
    facts.pixels = pixels ? pixels : "";
    facts.width = stream->codecpar->width;
    facts.height = stream->codecpar->height;
    // The average rate is used if known, otherwise r_frame_rate; a zero denominator gives 0.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    facts.fps = rate.den > 0 ? av_q2d(rate) : 0;
    // Duration is in AV_TIME_BASE units: 3500000 gives 3.5 seconds.
    facts.seconds = r.format->duration > 0 ? static_cast<double>(r.format->duration) / AV_TIME_BASE : 0;

    // Takes each decoded frame and counts it. The first frame is always kept, then replaced by
    // each frame whose time is not past frameAtSeconds (with a millionth of tolerance). A missing
    // timestamp counts as time 0.
    const auto takeFrames = [&]() {
        while (avcodec_receive_frame(r.codec, r.frame) >= 0) {
            const int64_t pts = r.frame->best_effort_timestamp;
            const double at = pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts) * av_q2d(stream->time_base);
            if (facts.frameAt.Empty() || at <= frameAtSeconds + 1e-6) facts.frameAt = ToSurface(r, *r.frame);
            ++facts.frames;
        }
    };
    // Only the chosen stream's packets are sent. Frames are taken after each packet so the decoder
    // does not fill up.
    while (av_read_frame(r.format, r.packet) >= 0) {
        if (r.packet->stream_index == index) avcodec_send_packet(r.codec, r.packet);
        av_packet_unref(r.packet);
        takeFrames();
    }
    // The null packet flushes the decoder, and the last takeFrames collects the frames it still
    // held.
    avcodec_send_packet(r.codec, nullptr);
    takeFrames();
    return facts;
}

}  // namespace qr
