#include "core/launch_argument.h"

#include <gtest/gtest.h>

namespace velatrix {
namespace {

LaunchArgument Read(std::u16string argument) {
  const std::optional<LaunchArgument> launch = ReadLaunchArgument({std::move(argument)});
  EXPECT_TRUE(launch.has_value());
  return launch.value_or(LaunchArgument{});
}

TEST(ReadLaunchArgument, ReadsTheLaunchersExample) {
  const LaunchArgument launch =
      Read(u"示例appexe{aurl:'local1://c/docs/',awidth:'800',aheight:600,atype:'0'}");
  EXPECT_EQ(launch.title, u"示例");
  EXPECT_EQ(launch.url, u"local1://c/docs/");
  EXPECT_EQ(launch.width, 800);
  EXPECT_EQ(launch.height, 600);
  EXPECT_EQ(launch.titleBarColour, 0xCF8720U);
  EXPECT_FALSE(launch.error);
}

TEST(ReadLaunchArgument, NeedsExactlyOneArgumentWithTheMarker) {
  EXPECT_FALSE(ReadLaunchArgument({}));
  EXPECT_FALSE(ReadLaunchArgument({u"aappexe{}", u"b"}));
  EXPECT_FALSE(ReadLaunchArgument({u"title{aurl:'x'}"}));
  EXPECT_FALSE(ReadLaunchArgument({u"APPEXE{}"}));
  EXPECT_FALSE(ReadLaunchArgument({u""}));
}

TEST(ReadLaunchArgument, CutsTheTitleAtTheFirstMarker) {
  EXPECT_EQ(Read(u"appexe{}").title, u"");
  const LaunchArgument launch = Read(u"a b appexe{aurl:'x/appexe'}appexe");
  EXPECT_EQ(launch.title, u"a b ");
  EXPECT_EQ(launch.url, u"x/appexe");
}

TEST(ReadLaunchArgument, EmptyObjectTextChangesNothingButTheTitle) {
  const LaunchArgument launch = Read(u"Titleappexe");
  EXPECT_EQ(launch.title, u"Title");
  EXPECT_EQ(launch.url, u"");
  EXPECT_FALSE(launch.width);
  EXPECT_FALSE(launch.height);
  EXPECT_FALSE(launch.titleBarColour);
  EXPECT_FALSE(launch.error);
}

TEST(ReadLaunchArgument, SizesAreWholeNumbersHoweverWritten) {
  for (const std::u16string object :
       {u"{awidth:800}", u"{awidth:'800'}", u"{awidth:800 }", u"{awidth:\"800\"}", u"{awidth:$320}",
        u"{awidth:' 800'}", u"{awidth:+800}"}) {
    EXPECT_EQ(Read(u"tappexe" + object).width, 800);
  }
  for (const std::u16string object :
       {u"{awidth:800.0}", u"{awidth:8e2}", u"{awidth:'800 '}", u"{awidth:''}", u"{awidth:true}",
        u"{awidth:{}}", u"{aWidth:800}", u"{awidth:2147483648}"}) {
    EXPECT_FALSE(Read(u"tappexe" + object).width);
  }
}

TEST(ReadLaunchArgument, ColourCodesAreComparedAsText) {
  const struct {
    std::u16string object;
    std::optional<std::uint32_t> colour;
  } cases[] = {
      {u"{atype:'0'}", 0xCF8720}, {u"{atype:0}", 0xCF8720},  {u"{atype:1}", 0x57A157},
      {u"{atype:'1'}", 0x57A157}, {u"{atype:3}", 0xB77736},  {u"{atype:'3'}", 0xB77736},
      {u"{atype:2}", {}},         {u"{atype:'01'}", {}},     {u"{atype:1.0}", {}},
      {u"{atype:' 1'}", {}},      {u"{atype:00}", 0xCF8720}, {u"{}", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.object.begin(), c.object.end()));
    EXPECT_EQ(Read(u"tappexe" + c.object).titleBarColour, c.colour);
  }
}

TEST(ReadLaunchArgument, AnUnreadableObjectKeepsOnlyTheTitle) {
  const LaunchArgument launch = Read(u"Titleappexe{aurl:'x',awidth:800,atype:0");
  EXPECT_EQ(launch.title, u"Title");
  ASSERT_TRUE(launch.error);
  EXPECT_EQ(launch.url, u"");
  EXPECT_FALSE(launch.width);
  EXPECT_FALSE(launch.titleBarColour);
}

TEST(ReadLaunchArgument, QuotesDroppedByTheCommandLineLeaveBareValues) {
  // The launcher wrote {aurl:"http://a/b c",awidth:"800"} and the command line dropped the quotes.
  const LaunchArgument launch = Read(u"My titleappexe{aurl:http://a/b c,awidth:800}");
  EXPECT_EQ(launch.title, u"My title");
  EXPECT_EQ(launch.url, u"http://a/b c");
  EXPECT_EQ(launch.width, 800);
}

}  // namespace
}  // namespace velatrix
