/*
 * Checks the path from an address's query to the run options: the query is turned into a list of
 * arguments, and that list is then given to CommandLine's parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AddressOptions.h"
#include "engine/app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(AddressOptions, QueryPartsBecomeTheCommandLinesOptions) {
    struct Case {
        const char* query;
        Args args;
    };
    // Splitting comes before decoding, so a%3Db%26c stays one value, a=b&c. A plus and %20 both
    // become a space, empty parts and parts without a name are dropped, and the malformed %zz and
    // %4 stay as written.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?scene=11.Stage1&autoplay&seed=3&fixed-dt=0.0166667&seconds=60",
         {"--scene=11.Stage1", "--autoplay", "--seed=3", "--fixed-dt=0.0166667", "--seconds=60"}},
        {"scene=02.Cinematic_Start+1", {"--scene=02.Cinematic_Start 1"}},
        {"?scene=02.Cinematic_Start%201&&input=fight.input&",
         {"--scene=02.Cinematic_Start 1", "--input=fight.input"}},
        {"?=orphan&device-language=Korean", {"--device-language=Korean"}},
        {"?seed=%zz%4", {"--seed=%zz%4"}},
        {"?scene=a%3Db%26c", {"--scene=a=b&c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::AddressOptions::ToArguments(c.query), c.args) << c.query;
}

// The address goes through the command line's own parser: same names, same errors.
TEST(AddressOptions, CommandLineReadsTheAddressWithItsOwnRules) {
    tv::CommandLine line;
    std::string error;
    ASSERT_TRUE(line.Parse(
        tv::AddressOptions::ToArguments("?scene=11.Stage1&autoplay&seed=3&fixed-dt=0.0166667"),
        error))
        << error;
    EXPECT_EQ(line.run().scene, "11.Stage1");
    EXPECT_TRUE(line.run().autoplay);
    EXPECT_EQ(line.run().seed, 3u);
    EXPECT_DOUBLE_EQ(*line.run().fixedDt, 0.0166667);

    // A separate object, so the refusals do not touch the values read above. One is a known option
    // with a refused value, the other an unknown name.
    tv::CommandLine bad;
    EXPECT_FALSE(bad.Parse(tv::AddressOptions::ToArguments("?fixed-dt=2"), error));
    EXPECT_FALSE(bad.Parse(tv::AddressOptions::ToArguments("?no-such-option"), error));
}

}  // namespace
