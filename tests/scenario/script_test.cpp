// The text layer of scenario files: words, quoting, numbers, waits, patterns and selectors.
#include "engine/scenario/script.hpp"
#include "engine/scenario/selector.hpp"

#include <cmath>
#include <gtest/gtest.h>

using engine::scenario::parseSelector;
using engine::scenario::ScriptError;
using engine::scenario::Selector;
using engine::scenario::Token;
using engine::scenario::tokenize;

namespace {

// Checks the text side of scenario files through tables of input and expected result: lines are
// cut into tokens, words become numbers, waits become frame counts, patterns are matched against
// text, and selectors are parsed or split from their last member. The functions under test are
// free functions that take their input as arguments, so no case depends on the one before it.
// Malformed input is expected to throw ScriptError. The failing input is streamed into the
// message, since a table row has no name of its own. Two small helpers build the expected tokens
// and differ only in the flag that marks quoted text.
Token w(const char* s) {
    return Token{s, false};
}
// The true flag records that the token came from quotes. An empty pair of quotes therefore still
// yields a token, while an empty line yields none.
Token q(const char* s) {
    return Token{s, true};
}

TEST(ScenarioTokenize, SplitsWordsTextsAndComments) {
    struct Case {
        const char* line;
        std::vector<Token> want;
    };
    // Mind the two levels of escaping. The C++ literal back\\\\slash is back\\slash in the
    // scenario line and back\slash in the token. Blanks and tabs only separate words, so leading,
    // doubled and trailing ones must not produce empty tokens.
    const Case cases[] = {
        {"press /Canvas/Panel/Go", {w("press"), w("/Canvas/Panel/Go")}},
        {"\t step   3  ", {w("step"), w("3")}},
        {"# a comment", {}},
        {"   # indented comment", {}},
        {"", {}},
        // A # glued to a word is a selector; one standing alone starts a comment.
        {"expect enabled #Cutter on # why", {w("expect"), w("enabled"), w("#Cutter"), w("on")}},
        {"set-pref Name \"Ann \\\"the\\\" Driver\"", {w("set-pref"), w("Name"), q("Ann \"the\" Driver")}},
        {"expect text /T \"back\\\\slash\"", {w("expect"), w("text"), w("/T"), q("back\\slash")}},
        {"expect text /T \"\"", {w("expect"), w("text"), w("/T"), q("")}},
        {"expect log \"a # not a comment\"", {w("expect"), w("log"), q("a # not a comment")}},
        {"expect text /T \"收获完成\"", {w("expect"), w("text"), w("/T"), q("收获完成")}},
        // \* is left for the pattern, where it is a plain star.
        {"expect log \"a \\* b\"", {w("expect"), w("log"), q("a \\* b")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokenize(c.line), c.want) << c.line;
}

TEST(ScenarioTokenize, RejectsBadQuoting) {
    // A quoted text has to be a word of its own: its opening quote may not follow other
    // characters, and its closing quote must be followed by a blank or the end of the line.
    const char* bad[] = {
        "expect text /T \"open",    // never closed
        "expect text /T \"a\\nb\"", // unknown escape
        "set-pref K ab\"c\"",       // quote inside a word
        "expect text /T \"a\"b",    // text glued to a word
    };
    for (const char* line : bad)
        EXPECT_THROW(tokenize(line), ScriptError) << line;
}

// A sign and a leading point are allowed, but exponents, hex and nan are refused although strtod
// would take them. Trailing letters are an error too, so the whole word must be used up.
TEST(ScenarioNumbers, AcceptOnlyWholeDecimalWords) {
    EXPECT_DOUBLE_EQ(engine::scenario::parseNumber("-2.5", "x"), -2.5);
    EXPECT_DOUBLE_EQ(engine::scenario::parseNumber(".25", "x"), 0.25);
    EXPECT_EQ(engine::scenario::parseInt("+7", "x"), 7);
    for (const char* bad : {"", "1.5s", "1e3", "nan", "0x10", "--1"})
        EXPECT_THROW(engine::scenario::parseNumber(bad, "x"), ScriptError) << bad;
    // 1.5 is a good number for parseNumber but an error here; it must not be cut down to 1.
    for (const char* bad : {"1.5", "", "3x"})
        EXPECT_THROW(engine::scenario::parseInt(bad, "x"), ScriptError) << bad;
}

TEST(ScenarioWait, FramesAreTheQuotientRoundedUpWithoutRoundingNoise) {
    struct Case {
        double seconds, frameTime;
        long frames;
    };
    // A wait lasts at least the time asked for: 0.01 s at 60 frames a second is 0.6 of a frame and
    // takes 1, and 1.001 s is 60.06 frames and takes 61. A quotient that misses a whole number
    // only through floating point counts as that number, so 0.3 at 0.1 has to stay 3.
    const Case cases[] = {
        {1, 1.0 / 60, 60}, {0.5, 1.0 / 60, 30}, {10, 1.0 / 60, 600},           {1.0 / 60, 1.0 / 60, 1},
        {0, 1.0 / 60, 0},  {0.01, 1.0 / 60, 1}, {1.001, 1.0 / 60, 61},         {2, 0.05, 40},
        {0.3, 0.1, 3},     {0.7, 0.1, 7},       {1, 0.016666666666666666, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::scenario::waitFrames(c.seconds, c.frameTime), c.frames)
            << c.seconds << " at " << c.frameTime;
    // Zero seconds is a valid wait of no frames, but a negative one is an error and is not clamped
    // to zero.
    EXPECT_THROW(engine::scenario::waitFrames(-1, 1.0 / 60), ScriptError);
}

TEST(ScenarioPatterns, StarsMatchAnyRunAnEscapedStarIsPlain) {
    using engine::scenario::textMatches;
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // The literal pieces must appear in order without sharing characters. In ab*b*b the head takes
    // ab, then one b is needed for the middle and one for the end: abbb has both, abb has only one
    // left. Likewise a*aa needs three characters, as the head uses up an a that the tail cannot
    // take again.
    const Case cases[] = {
        {"seq end", "seq end", true},
        {"seq end", "seq end ", false}, // no star: the whole text
        {"error: *", "error: /World: Tick: boom", true},
        {"error: *", "error: ", true},
        {"error: *", "error:", false},
        {"*", "", true},
        {"a*b", "axb", true},
        {"a*b", "ab", true},
        {"a*b", "a*b", true},
        {"a*b", "abc", false}, // the end must match too
        {"*: Tick: *", "error: /World: Tick: boom", true},
        {"*/Crop*_1*", "cut /Crops/Crop0_1 at 3", true},
        {"*/Crop*_1*", "cut /Crops/Crop0_2 at 1", false},
        // A piece that turns up twice: the first place must leave room for the tail.
        {"a*aa", "aa", false},
        {"a*aa", "aaa", true},
        {"ab*b*b", "abbb", true},
        {"ab*b*b", "abb", false},
        {"**", "anything", true},
        {"Count: \\*", "Count: *", true},
        {"Count: \\*", "Count: 7", false},
        {"\\**", "*star", true},
        {"a\\b*", "a\\bc", true}, // a backslash before anything else is itself
        {"时间 * 秒", "时间 12 秒", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textMatches(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

TEST(ScenarioSelector, ParsesEveryForm) {
    using B = Selector::Base;
    struct Case {
        const char* text;
        B base;
        const char* name;
        // -1 stands for no index given, which has to stay distinct from :0, the first match.
        int index;
        const char* tagFilter; // "" when none
        bool visible;
        size_t steps;
    };
    // The first dot after the base ends the name and starts the steps, so /World/Door.Anim has the
    // name /World/Door and one step. A bracketed number after a field belongs to that step:
    // $truck.Ads[2] keeps the selector's own index at -1. The two filters may come in either
    // order.
    const Case cases[] = {
        {"/Canvas/Pause/Panel", B::Path, "/Canvas/Pause/Panel", -1, "", false, 0},
        {"/World/Door.Anim", B::Path, "/World/Door", -1, "", false, 1},
        {"#Cutter", B::Class, "Cutter", -1, "", false, 0},
        {"#Cutter:3", B::Class, "Cutter", 3, "", false, 0},
        {"#FarmShapes[tag=Part1][visible]:0", B::Class, "FarmShapes", 0, "Part1", true, 0},
        {"#FarmShapes[visible][tag=Part1]", B::Class, "FarmShapes", -1, "Part1", true, 0},
        {"@Wheat2[visible]:5", B::Tag, "Wheat2", 5, "", true, 0},
        {"@Wheat", B::Tag, "Wheat", -1, "", false, 0},
        {"$truck", B::Let, "truck", -1, "", false, 0},
        {"$truck.Ads[2]", B::Let, "truck", -1, "", false, 1},
        {"#Cutter.Ads[1].Target", B::Class, "Cutter", -1, "", false, 2},
    };
    for (const Case& c : cases) {
        Selector s = parseSelector(c.text);
        EXPECT_EQ(s.base, c.base) << c.text;
        EXPECT_EQ(s.name, c.name) << c.text;
        EXPECT_EQ(s.index, c.index) << c.text;
        // The flag must be set exactly when the row names a tag. One string can serve both checks
        // because [tag=] without a value is refused as malformed.
        EXPECT_EQ(s.hasTagFilter, *c.tagFilter != 0) << c.text;
        EXPECT_EQ(s.tagFilter, c.tagFilter) << c.text;
        EXPECT_EQ(s.visibleOnly, c.visible) << c.text;
        EXPECT_EQ(s.steps.size(), c.steps) << c.text;
    }
    // The table only counts steps; here the field and its index are shown to land in the same
    // step.
    Selector list = parseSelector("$truck.Ads[2]");
    EXPECT_EQ(list.steps[0].field, "Ads");
    EXPECT_EQ(list.steps[0].index, 2);

    // The button form has its own fields: the name runs up to the dot, the method follows, and a
    // whole number may stand in parentheses. hasArg tells a missing argument from an argument of
    // 0.
    Selector button = parseSelector(">LevelSelection.Select(3)");
    EXPECT_EQ(button.base, B::Button);
    EXPECT_EQ(button.name, "LevelSelection");
    EXPECT_EQ(button.method, "Select");
    EXPECT_TRUE(button.hasArg);
    EXPECT_EQ(button.arg, 3);
    EXPECT_FALSE(parseSelector(">Pause.Resume").hasArg);
}

TEST(ScenarioSelector, RejectsMalformedSelectors) {
    // These break at different points: no base mark, an empty name, a bad index, an unknown
    // filter, an unclosed bracket, an empty step. @Tag[tag=T] is refused although the same filter
    // is accepted after a # base.
    const char* bad[] = {"",
                         "Canvas",
                         "/",
                         "/Canvas/",
                         "#",
                         "#Cutter:",
                         "#Cutter:x",
                         "#Cutter[tag=]",
                         "#Cutter[colour=red]",
                         "@Tag[tag=T]",
                         ">Cutter",
                         ">Cutter.",
                         ">Cutter.Go(x)",
                         "$",
                         "/A.B[",
                         "/A.B[-1]",
                         "/A..B",
                         "#Cutter)"};
    for (const char* s : bad)
        EXPECT_THROW(parseSelector(s), ScriptError) << s;
}

TEST(ScenarioSelector, SplitsTheLastMemberOutsideBrackets) {
    struct Case {
        const char* text;
        const char* sel;
        const char* member;
    };
    // Only the last part goes to the member, so /World/Door.Anim.Reset keeps .Anim in the
    // selector. Dots inside a tag filter and the call in >Menu.Play(2) stay with the selector as
    // well.
    const Case cases[] = {
        {"/World/Recorder.Add", "/World/Recorder", "Add"},
        {"#Cutter:1.Attach", "#Cutter:1", "Attach"},
        {"#Cutter[tag=a.b].Go", "#Cutter[tag=a.b]", "Go"},
        {"/World/Door.Anim.Reset", "/World/Door.Anim", "Reset"},
        {">Menu.Play(2).label", ">Menu.Play(2)", "label"},
    };
    for (const Case& c : cases) {
        // Fresh strings for each row, so that a result left over from the previous one cannot
        // satisfy the checks.
        std::string sel, member;
        engine::scenario::splitMember(c.text, sel, member);
        EXPECT_EQ(sel, c.sel) << c.text;
        EXPECT_EQ(member, c.member) << c.text;
    }
    std::string sel, member;
    // No dot, nothing before the dot, nothing after it. What the two outputs hold after the throw
    // is not checked.
    for (const char* bad : {"/World/Recorder", ".Add", "/World/Recorder."})
        EXPECT_THROW(engine::scenario::splitMember(bad, sel, member), ScriptError) << bad;
}

} // namespace
