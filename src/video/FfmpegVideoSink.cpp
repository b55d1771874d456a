/*
 * Encodes the game's frames into a video file through FFmpeg. Open builds the muxer, the encoder
 * and one reusable frame. For MP4 and WebM, each AddFrame packs the surface into BGR bytes,
 * converts it with swscale and encodes it at once. A GIF takes two passes over the same frames: in
 * the first, AddFrame feeds libavfilter's palettegen and EndPass takes its 256 colours; in the
 * second, each pixel is mapped to its nearest palette entry. Finish drains the encoder and writes
 * the trailer. Each failure records its message and returns false, and Close frees everything.
 */
#include "video/FfmpegVideoSink.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "video/Ffmpeg.h"

namespace qr {

namespace {

// The muxer name, encoder name and pixel format one output format needs.
struct FormatSetup {
    const char* muxer;
    const char* encoder;
    AVPixelFormat pixels;
};

// MP4 breaks out to the return after the switch, so any value outside the three cases also gets
// the MP4 setup.
FormatSetup SetupFor(VideoFormat format) {
    switch (format) {
    case VideoFormat::WebM: return {"webm", "libvpx-vp9", AV_PIX_FMT_YUV420P};
    case VideoFormat::Gif: return {"gif", "gif", AV_PIX_FMT_PAL8};
    case VideoFormat::Mp4: break;
    }
    return {"mp4", "libx264", AV_PIX_FMT_YUV420P};
}

// Speed and quality: the race's flat colours and sharp edges keep well at
// these settings, and a whole race encodes in a fraction of its playing time.
void SetEncoderOptions(VideoFormat format, AVCodecContext& codec, AVDictionary** options) {
    // Needs codec.framerate set first, as Open does before calling here: at 30 fps this gives 60
    // frames between key frames.
    codec.gop_size = codec.framerate.num * 2;  // a key frame every two seconds, for seeking
    codec.thread_count = 0;                     // as many as the machine has cores
    if (format == VideoFormat::Mp4) {
        // Entries the encoder does not take stay in the dictionary, which Open frees after
        // avcodec_open2.
        av_dict_set(options, "preset", "veryfast", 0);
        av_dict_set(options, "crf", "20", 0);
    } else if (format == VideoFormat::WebM) {
        codec.bit_rate = 0;  // constant quality
        av_dict_set(options, "crf", "32", 0);
        av_dict_set(options, "deadline", "realtime", 0);
        av_dict_set(options, "cpu-used", "8", 0);
        av_dict_set(options, "row-mt", "1", 0);
    }
    if (format != VideoFormat::Gif) {
        // Tagging the stream with the same matrix and limited range that swscale produced makes
        // players turn it back into the same colours; a GIF is paletted RGB and has no matrix.
        codec.colorspace = AVCOL_SPC_SMPTE170M;  // the matrix swscale converts with
        codec.color_range = AVCOL_RANGE_MPEG;
    }
}

// The palette's entry nearest to each colour the frames show, remembered:
// the race's pictures hold few distinct colours.
class PaletteMap {
public:
    // Alpha is forced opaque. The cache is cleared because its indices point into the previous
    // palette.
    void Set(const uint32_t* argb) {
        for (size_t i = 0; i < palette_.size(); ++i) palette_[i] = argb[i] | 0xFF000000u;
        nearest_.clear();
    }
    const std::array<uint32_t, 256>& Palette() const { return palette_; }

    // On a cache miss, searches all 256 entries for the least squared RGB distance. The strict
    // comparison makes a tie keep the lower index.
    uint8_t Index(Pixel colour) {
        const auto found = nearest_.find(colour);
        if (found != nearest_.end()) return found->second;
        int best = 0, bestDistance = INT_MAX;
        for (int i = 0; i < 256; ++i) {
            const uint32_t p = palette_[static_cast<size_t>(i)];
            const int dr = RedOf(colour) - RedOf(p), dg = GreenOf(colour) - GreenOf(p), db = BlueOf(colour) - BlueOf(p);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) best = i, bestDistance = distance;
        }
        return nearest_[colour] = static_cast<uint8_t>(best);
    }

private:
    std::array<uint32_t, 256> palette_{};
    // One entry per distinct colour seen, so it grows with the number of colours in the video.
    std::unordered_map<Pixel, uint8_t> nearest_;
};

class FfmpegVideoSink final : public VideoSink {
public:
    ~FfmpegVideoSink() override { Close(); }

    // Closing first releases any earlier file. Clearing error_ lets Fail record the first error of
    // this run. Codec fields and the global-header flag must be set before avcodec_open2, and the
    // stream's parameters copied only after it.
    bool Open(const std::filesystem::path& path, const VideoSettings& settings) override {
        Close();
        error_.clear();
        settings_ = settings;
        const FormatSetup setup = SetupFor(settings.format);
        if (const int e = avformat_alloc_output_context2(&format_, nullptr, setup.muxer, path.c_str()); e < 0)
            return Fail(e);
        const AVCodec* encoder = avcodec_find_encoder_by_name(setup.encoder);
        if (!encoder) return Fail(std::string("FFmpeg has no ") + setup.encoder + " encoder");
        stream_ = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(encoder);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        // Whatever was allocated before a failure stays in the members until Close runs on the
        // next Open, on Abandon or on destruction.
        if (!stream_ || !codec_ || !frame_ || !packet_) return Fail(AVERROR(ENOMEM));
        codec_->width = settings.width;
        codec_->height = settings.height;
        codec_->pix_fmt = setup.pixels;
        codec_->time_base = AVRational{1, settings.fps};
        codec_->framerate = AVRational{settings.fps, 1};
        codec_->sample_aspect_ratio = AVRational{1, 1};
        // With this flag the encoder puts its headers in the codec's extradata, which the muxer
        // writes once at the head of the file.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        SetEncoderOptions(settings.format, *codec_, &options);
        int e = avcodec_open2(codec_, encoder, &options);
        av_dict_free(&options);
        if (e < 0) return Fail(e);
        // Copied only after opening, because the encoder fills its extradata in avcodec_open2.
        if ((e = avcodec_parameters_from_context(stream_->codecpar, codec_)) < 0) return Fail(e);
        // The muxer may choose its own time base in avformat_write_header, which is why Encode
        // rescales every packet.
        stream_->time_base = codec_->time_base;
        stream_->avg_frame_rate = codec_->framerate;
        frame_->format = setup.pixels;
        frame_->width = settings.width;
        frame_->height = settings.height;
        // For PAL8 this also allocates the 256-entry palette plane in data[1], which FillIndexed
        // fills.
        if ((e = av_frame_get_buffer(frame_, 0)) < 0) return Fail(e);
        // The file itself is opened only once the encoder is ready.
        if ((e = avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return Fail(e);
        AVDictionary* muxing = nullptr;
        // The index first, so that a browser starts playing before the whole file has come.
        if (settings.format == VideoFormat::Mp4) av_dict_set(&muxing, "movflags", "+faststart", 0);
        e = avformat_write_header(format_, &muxing);
        av_dict_free(&muxing);
        if (e < 0) return Fail(e);
        // A GIF needs no swscale: its frames are indexed by hand against the palette.
        if (settings.format == VideoFormat::Gif) return OpenPaletteGraph();
        // BGR24 in, the encoder's format out, both at the same size.
        toYuv_ = sws_getContext(settings.width, settings.height, kSurfacePixels, settings.width, settings.height,
                                setup.pixels, SWS_BILINEAR, nullptr, nullptr, nullptr);
        return toYuv_ ? true : Fail("swscale cannot convert the frames");
    }

    // The caller feeds all the frames Passes() times, calling EndPass after each pass.
    int Passes() const override { return settings_.format == VideoFormat::Gif ? 2 : 1; }

    // A wrong-sized frame is refused before anything is written.
    bool AddFrame(const Surface& frame) override {
        if (frame.Width() != settings_.width || frame.Height() != settings_.height)
            return Fail("a frame of the wrong size");
        // av_frame_make_writable gives frame_ its own buffer if the encoder still holds a
        // reference to the last one. In the GIF's first pass, frames feed only the palette:
        // nothing is encoded and frames_ does not advance.
        if (const int e = av_frame_make_writable(frame_); e < 0) return Fail(e);
        if (settings_.format == VideoFormat::Gif) {
            if (!paletteReady_) return AddToPalette(frame);
            FillIndexed(frame);
        } else {
            PackBgr(frame);
            const uint8_t* source[1] = {bgr_.data()};
            const int stride[1] = {frame.Width() * 3};
            sws_scale(toYuv_, source, stride, 0, frame.Height(), frame_->data, frame_->linesize);
        }
        // pts counts frames in the 1/fps time base: frame 90 at 30 fps is at 3 s.
        frame_->pts = frames_++;
        return Encode(frame_);
    }

    // Only the end of a GIF's first pass does any work; once the palette is ready, later calls
    // return true.
    bool EndPass() override {
        if (settings_.format != VideoFormat::Gif || paletteReady_) return true;
        return TakePalette();
    }

    // Encode(nullptr) drains the encoder's held frames before the trailer. The result of
    // avio_closep is kept so that a failure in the final flush is still reported after Close has
    // freed the rest.
    bool Finish() override {
        if (!format_ || !Encode(nullptr)) return false;
        if (const int e = av_write_trailer(format_); e < 0) return Fail(e);
        if (format_->pb->error < 0) return Fail(format_->pb->error);
        const int closed = avio_closep(&format_->pb);
        Close();
        return closed < 0 ? Fail(closed) : true;
    }

    // Frees everything without writing a trailer; what was already written stays in the file.
    void Abandon() override { Close(); }

    std::string Error() const override { return error_; }

private:
    // The frames as swscale converts them fastest: blue, green and red bytes
    // (the game's pixels have a fourth, unused one).
    static constexpr AVPixelFormat kSurfacePixels = AV_PIX_FMT_BGR24;

    // Three bytes per pixel, rows back to back, which matches the stride of width * 3 that
    // AddFrame gives swscale.
    void PackBgr(const Surface& frame) {
        bgr_.resize(frame.Pixels().size() * 3);
        uint8_t* out = bgr_.data();
        for (const Pixel p : frame.Pixels()) {
            *out++ = static_cast<uint8_t>(BlueOf(p));
            *out++ = static_cast<uint8_t>(GreenOf(p));
            *out++ = static_cast<uint8_t>(RedOf(p));
        }
    }

    // Turns an FFmpeg error code into its text.
    bool Fail(int code) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        return Fail(std::string(text));
    }
    // Only the first error is kept, so a later failure while unwinding does not hide the cause.
    // The result is always false, so callers return it directly.
    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }

    // A null frame starts draining. Packets are taken until EAGAIN (more input needed) or EOF
    // (fully drained); both are normal ends.
    bool Encode(AVFrame* frame) {
        int e = avcodec_send_frame(codec_, frame);
        if (e < 0) return Fail(e);
        while ((e = avcodec_receive_packet(codec_, packet_)) >= 0) {
            // Timestamps move from the codec's 1/fps to the muxer's time base.
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            if ((e = av_interleaved_write_frame(format_, packet_)) < 0) return Fail(e);
        }
        if (e != AVERROR(EAGAIN) && e != AVERROR_EOF) return Fail(e);
        // A full disk shows here first: the muxer's writes are buffered.
        return format_->pb->error < 0 ? Fail(format_->pb->error) : true;
    }

    // The first pass of a GIF: every frame into libavfilter's palettegen,
    // which makes the 256 colours that suit the whole video best.
    bool OpenPaletteGraph() {
        // Builds buffer → palettegen → buffersink. The source is described as BGRA at the video's
        // size and rate. stats_mode=full counts every frame, and reserve_transparent=0 leaves all
        // 256 colours free for use. Each step runs only if the previous one succeeded, and the
        // first error is reported.
        graph_ = avfilter_graph_alloc();
        if (!graph_) return Fail(AVERROR(ENOMEM));
        const std::string source = "video_size=" + std::to_string(settings_.width) + "x" +
                                   std::to_string(settings_.height) + ":pix_fmt=" +
                                   av_get_pix_fmt_name(AV_PIX_FMT_BGRA) + ":time_base=1/" + std::to_string(settings_.fps) +
                                   ":pixel_aspect=1/1";
        int e = avfilter_graph_create_filter(&paletteIn_, avfilter_get_by_name("buffer"), "in", source.c_str(),
                                             nullptr, graph_);
        if (e >= 0)
            e = avfilter_graph_create_filter(&paletteOut_, avfilter_get_by_name("buffersink"), "out", nullptr,
                                             nullptr, graph_);
        AVFilterContext* palettegen = nullptr;
        if (e >= 0)
            e = avfilter_graph_create_filter(&palettegen, avfilter_get_by_name("palettegen"), "palettegen",
                                             "max_colors=256:reserve_transparent=0:stats_mode=full", nullptr, graph_);
        if (e >= 0) e = avfilter_link(paletteIn_, 0, palettegen, 0);
        if (e >= 0) e = avfilter_link(palettegen, 0, paletteOut_, 0);
        if (e >= 0) e = avfilter_graph_config(graph_, nullptr);
        if (e >= 0) {
            // rgba_ carries each first-pass frame in and the finished palette out.
            rgba_ = av_frame_alloc();
            if (!rgba_) e = AVERROR(ENOMEM);
        }
        return e < 0 ? Fail(e) : true;
    }

    // av_buffersrc_add_frame takes over the frame's buffer, so each frame is given a fresh one.
    bool AddToPalette(const Surface& frame) {
        av_frame_unref(rgba_);
        rgba_->format = AV_PIX_FMT_BGRA;
        rgba_->width = frame.Width();
        rgba_->height = frame.Height();
        int e = av_frame_get_buffer(rgba_, 0);
        if (e < 0) return Fail(e);
        for (int y = 0; y < frame.Height(); ++y) {
            // Rows are reached through linesize, which may exceed width * 4.
            auto* out = reinterpret_cast<uint32_t*>(rgba_->data[0] + static_cast<ptrdiff_t>(y) * rgba_->linesize[0]);
            const Pixel* in = frame.Row(y);
            for (int x = 0; x < frame.Width(); ++x) out[x] = in[x] | 0xFF000000u;  // opaque
        }
        // The palette graph has its own frame count, separate from frames_.
        rgba_->pts = paletteFrames_++;
        e = av_buffersrc_add_frame(paletteIn_, rgba_);
        return e < 0 ? Fail(e) : true;
    }

    bool TakePalette() {
        // Signalling the end of input makes palettegen emit its single palette frame into the
        // sink.
        int e = av_buffersrc_add_frame(paletteIn_, nullptr);  // the end of the frames
        if (e >= 0) e = av_buffersink_get_frame(paletteOut_, rgba_);
        if (e < 0) return Fail(e);
        // palettegen gives the palette as a 16 x 16 picture, one colour a pixel.
        std::array<uint32_t, 256> colours{};
        // Entry i sits at row i / 16, column i % 16: entry 37 is at row 2, column 5.
        for (int i = 0; i < 256; ++i)
            colours[static_cast<size_t>(i)] = reinterpret_cast<const uint32_t*>(
                rgba_->data[0] + static_cast<ptrdiff_t>(i / 16) * rgba_->linesize[0])[i % 16];
        palette_.Set(colours.data());
        paletteReady_ = true;
        return true;
    }

    // One index byte per pixel goes into data[0], row by row through linesize. The palette is
    // copied into data[1] for every frame, since each PAL8 frame carries its own.
    void FillIndexed(const Surface& frame) {
        for (int y = 0; y < frame.Height(); ++y) {
            uint8_t* out = frame_->data[0] + static_cast<ptrdiff_t>(y) * frame_->linesize[0];
            const Pixel* in = frame.Row(y);
            for (int x = 0; x < frame.Width(); ++x) out[x] = palette_.Index(in[x]);
        }
        std::memcpy(frame_->data[1], palette_.Palette().data(), 256 * sizeof(uint32_t));
    }

    // Each pointer is left null, so Close may run again, as the destructor does after Finish.
    void Close() {
        if (format_ && format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
        format_ = nullptr;
        stream_ = nullptr;
        avcodec_free_context(&codec_);
        av_frame_free(&frame_);
        av_frame_free(&rgba_);
        av_packet_free(&packet_);
        sws_freeContext(toYuv_);
        toYuv_ = nullptr;
        avfilter_graph_free(&graph_);
        paletteIn_ = paletteOut_ = nullptr;
    }

    VideoSettings settings_;
    std::string error_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* toYuv_ = nullptr;
    std::vector<uint8_t> bgr_;
    // Presentation timestamp of the next encoded frame.
    int64_t frames_ = 0;
    // The GIF's palette: made in the first pass, used in the second.
    AVFilterGraph* graph_ = nullptr;
    AVFilterContext* paletteIn_ = nullptr;
    AVFilterContext* paletteOut_ = nullptr;
    AVFrame* rgba_ = nullptr;
    int64_t paletteFrames_ = 0;
    // Switches AddFrame from the palette pass to the encoding pass.
    bool paletteReady_ = false;
    PaletteMap palette_;
};

}  // namespace

// Silences FFmpeg's logging and returns an unopened sink, which must be opened before frames are
// added.
std::unique_ptr<VideoSink> MakeFfmpegVideoSink() {
    KeepFfmpegQuiet();
    return std::make_unique<FfmpegVideoSink>();
}

}  // namespace qr
