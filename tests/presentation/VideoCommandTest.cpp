/*
 * Tests ParseVideoRequest, which turns a VideoRequest of optional string options into a variant
 * holding either a VideoCommand with its VideoJob or a string saying why the request was refused.
 * Each test builds a request with Request, sets some options, parses it, and checks which
 * alternative came back and what it holds.
 */
#include <gtest/gtest.h>

#include "presentation/VideoCommand.h"

namespace qr {
namespace {

// A request with only the replay and the output path set. Every other option stays unset, so the
// parser has to fill it with its own default.
VideoRequest Request(const char* out) {
    VideoRequest request;
    request.replay = "r.qrp";
    request.out = out;
    return request;
}

TEST(VideoCommand, EachFormatHasItsDefaults) {
    struct Case {
        const char* out;
        VideoFormat format;
        double scale;
        int fps;
    };
    // The format comes from the output's extension and ignores case, so "a.WebM" is WebM. The dot
    // in the directory "dir.x" does not count. A GIF defaults to half scale at 15 fps, and the
    // other formats to scale 1 at 30 fps.
    for (const Case& c : {Case{"a.mp4", VideoFormat::Mp4, 1, 30}, Case{"a.WebM", VideoFormat::WebM, 1, 30},
                          Case{"dir.x/a.gif", VideoFormat::Gif, 0.5, 15}}) {
        const auto parsed = ParseVideoRequest(Request(c.out));
        ASSERT_TRUE(std::holds_alternative<VideoCommand>(parsed)) << c.out;
        const VideoJob& job = std::get<VideoCommand>(parsed).job;
        EXPECT_EQ(job.format, c.format) << c.out;
        EXPECT_EQ(job.scale, c.scale) << c.out;
        EXPECT_EQ(job.fps, c.fps) << c.out;
        // An unset camera comes out as -1, and an unset --from-metres as false, that is zero.
        EXPECT_EQ(job.camera, -1) << c.out;
        EXPECT_FALSE(job.fromMetres) << c.out;
    }
}

// Each value lies inside what its option accepts for a .webm output. The camera is given as a gate
// number from 1 to 16 and kept zero-based.
TEST(VideoCommand, OptionsAreTakenWithinTheirRanges) {
    VideoRequest request = Request("a.webm");
    request.scale = "2";
    request.fps = "60";
    request.camera = "16";
    request.fromMetres = "600";
    const auto parsed = ParseVideoRequest(request);
    ASSERT_TRUE(std::holds_alternative<VideoCommand>(parsed));
    const VideoJob& job = std::get<VideoCommand>(parsed).job;
    EXPECT_EQ(job.scale, 2);
    EXPECT_EQ(job.fps, 60);
    EXPECT_EQ(job.camera, 15);  // gate 16, the sixteenth runner
    EXPECT_EQ(job.fromMetres, 600);
}

TEST(VideoCommand, WrongValuesAreRefusedWithWhatTheOptionTakes) {
    struct Case {
        const char* out;
        // A pointer to the VideoRequest member the case sets. It is nullptr when the case tests
        // only the extension.
        std::optional<std::string> VideoRequest::*option;
        const char* value;
        const char* says;
    };
    // A case passes when the refusal contains its fragment, so a short fragment is enough once
    // another case has pinned the full wording. The fps limit depends on the format: "60" is
    // refused for .gif, whose range ends at 30, though it is the top of the range for .mp4.
    for (const Case& c : {
             Case{"a.mkv", nullptr, "", "the extension must be .mp4, .webm or .gif"},
             Case{"a", nullptr, "", "the extension must be"},
             Case{"a.mp4", &VideoRequest::scale, "0.25", "--video-scale takes 0.5 or a whole number from 1 to 4"},
             Case{"a.mp4", &VideoRequest::scale, "1.5", "--video-scale takes"},
             Case{"a.mp4", &VideoRequest::scale, "5", "--video-scale takes"},
             Case{"a.mp4", &VideoRequest::fps, "61", "--fps takes a whole number from 1 to 60"},
             Case{"a.mp4", &VideoRequest::fps, "0", "--fps takes"},
             Case{"a.gif", &VideoRequest::fps, "60", "--fps takes a whole number from 1 to 30 for a GIF"},
             Case{"a.mp4", &VideoRequest::camera, "0", "--camera takes a gate number from 1 to 16 or auto"},
             Case{"a.mp4", &VideoRequest::camera, "17", "--camera takes"},
             Case{"a.mp4", &VideoRequest::camera, "leader", "--camera takes"},
             Case{"a.mp4", &VideoRequest::fromMetres, "-5", "--from-metres takes a whole number of metres"},
             Case{"a.mp4", &VideoRequest::fromMetres, "600m", "--from-metres takes"},
         }) {
        VideoRequest request = Request(c.out);
        // Assigns through the member pointer, so the case's value replaces only that one option.
        if (c.option) request.*(c.option) = c.value;
        const auto parsed = ParseVideoRequest(request);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.value;
        // On failure the whole refusal is printed, so the actual wording can be seen.
        EXPECT_NE(std::get<std::string>(parsed).find(c.says), std::string::npos) << std::get<std::string>(parsed);
    }
}

}  // namespace
}  // namespace qr
