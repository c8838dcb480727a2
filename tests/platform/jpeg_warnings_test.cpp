// A JPEG that the library decodes with warnings only is a picture; damage is not.
#include "platform/picture.h"
#include "support/picture_files.h"
#include "support/report_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool DecodeBytes(const std::string& bytes, DecodedPicture& out)
{
    return DecodeJPEG(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "TEST.JPG", out);
}

} // namespace

TEST(JpegWarnings, StrayBytesBeforeAMarkerLoadAndDamageStillFails)
{
    std::vector<uint8_t> rows(16 * 8 * 3);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i * 7);
    const std::string clean = MakeJPEG(16, 8, 3, rows);
    ASSERT_EQ(clean.substr(clean.size() - 2), "\xFF\xD9");
    DecodedPicture expected;
    ASSERT_TRUE(DecodeBytes(clean, expected));

    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        // Extraneous bytes before the end marker: a warning only, the picture is whole.
        {"stray bytes before the end marker",
         clean.substr(0, clean.size() - 2) + std::string("\x00\x11\x22", 3) + "\xFF\xD9", true},
        // The file ending early (the scan would be padded with grey): damaged.
        {"cut inside the scan", clean.substr(0, clean.size() - 40), false},
        {"not a JPEG", std::string("\xFF\xD8\xFF\x01 plainly not a picture"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportLog log;
        DecodedPicture out;
        EXPECT_EQ(DecodeBytes(c.bytes, out), c.loads);
        if (c.loads) {
            EXPECT_EQ(out.width, 16);
            EXPECT_EQ(out.pixels, expected.pixels);
        } else {
            EXPECT_TRUE(out.pixels.empty());
            EXPECT_TRUE(log.Contains("Bad JPEG")) << (log.Errors().empty() ? "" : log.Errors().front());
        }
    }
}
