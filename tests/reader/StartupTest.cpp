/*
 * Checks how the program starts and how it reports failures. An exception thrown while forms are
 * created ends the entry with one message box and result 0, whereas one thrown by a click handler
 * is reported and the loop continues. The window tests set the screen or the start-up show command
 * before running, where they need to, and then look at the main window's state and bounds.
 */
#include "ReaderFixture.h"

#include <stdexcept>

static void ThrowToolkitException() { throw vcl::Exception("The description could not be read"); }
static void ThrowForeignException() { throw std::runtime_error("not one of ours"); }
static void ThrowInt() { throw 42; }
static void ThrowBadAlloc() { throw std::bad_alloc(); }

struct NetCase {
    const char* name;
    // Takes the place of CreateReader as the function handed to RunApplication, so the throw comes
    // before a form exists.
    void (*createForms)();
    const char* text;
};

static void PrintTo(const NetCase& c, std::ostream* os) { *os << c.name; }

class ExceptionNet : public ReaderFixture, public ::testing::WithParamInterface<NetCase> {};

TEST_P(ExceptionNet, WhatEscapesSetUpIsReportedOnceAndTheEntryReturnsZero)
{
    platform.executablePath = "C:\\Program Files\\Reader\\READER.EXE";
    EXPECT_EQ(RunApplication(GetParam().createForms), 0);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, GetParam().text);
    // The caption comes from the executable's name: folder and extension are dropped, and READER
    // becomes Reader.
    EXPECT_EQ(platform.messageBoxes[0].caption, "Reader");
    EXPECT_EQ(platform.messageBoxes[0].icon, vcl::platform::MessageIcon::Error);
    EXPECT_EQ(platform.MainWindow(), nullptr) << "the loop must not run";
}

INSTANTIATE_TEST_SUITE_P(Entry, ExceptionNet,
                         ::testing::Values(NetCase{"Toolkit", ThrowToolkitException, "The description could not be read."},
                                           NetCase{"Foreign", ThrowForeignException, ""},
                                           NetCase{"OutOfMemory", ThrowBadAlloc, "Out of memory."},
                                           NetCase{"NotEvenAnObject", ThrowInt, ""}),
                         [](const ::testing::TestParamInfo<NetCase>& info) { return std::string(info.param.name); });

TEST_F(ReaderFixture, AnExceptionInAHandlerIsReportedAndTheLoopGoesOn)
{
    platform.executablePath = "/opt/reader/my.reader.exe";
    int shownAfter = -1;
    int result = RunReader([&] {
        // Replaces the handler of this link alone; Label8 keeps its own, so reaching its page,
        // index 7, shows that the loop survived.
        Form1->Label5->OnClick = [](vcl::TObject*) { throw vcl::Exception("Broken link"); };
        platform.Click("Label5");
        platform.Click("Label8");
        shownAfter = Form1->PageControl1->ActivePageIndex;
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "Broken link.");
    // The name is cut at its first dot, so my.reader.exe gives my.
    EXPECT_EQ(platform.messageBoxes[0].caption, "my");
    EXPECT_EQ(shownAfter, 7);
}

TEST_F(ReaderFixture, AFailedAllocationInAHandlerIsReportedAsOutOfMemory)
{
    platform.executablePath = "/opt/reader/reader";
    RunReader([&] {
        Form1->Label5->OnClick = [](vcl::TObject*) { throw std::bad_alloc(); };
        platform.Click("Label5");
    });
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "Out of memory.");
}

TEST_F(ReaderFixture, TheWindowOpensMaximisedAndRestoresCentred)
{
    RunReader([&] {
        auto* window = platform.MainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->WindowState(), vcl::wsMaximized);
        EXPECT_EQ(window->State().text, ContentTable::WindowTitle());
        // 1280 x 1024 screen: ((1280 - 951) div 2, (1024 - 608) div 2).
        EXPECT_EQ(window->State().bounds, vcl::Bounds(164, 208, 951, 608));
        // The bounds above are the normal rectangle, while the client size is that of the
        // maximised window.
        EXPECT_EQ(Form1->ClientWidth(), 1280);
        EXPECT_EQ(Form1->ClientHeight(), 1024 - HeadlessPlatform::FrameCaption);
    });
}

// Centring would give (800 - 951) / 2 and (600 - 608) / 2, both negative, so left and top are held
// at 0; the size is not reduced.
TEST_F(ReaderFixture, OnASmallScreenTheNormalRectangleStartsAtTheEdge)
{
    platform.screen = {800, 600};
    RunReader([&] { EXPECT_EQ(platform.MainWindow()->State().bounds, vcl::Bounds(0, 0, 951, 608)); });
}

TEST_F(ReaderFixture, StartedMinimisedAndNotActivatedItStartsMinimised)
{
    // The start-up command overrides the maximised state in which the window otherwise opens.
    platform.startupShowCommand = vcl::platform::kShowMinNoActive;
    RunReader([&] { EXPECT_EQ(platform.MainWindow()->WindowState(), vcl::wsMinimized); });
}

TEST_F(ReaderFixture, StartedMaximisedItIsMaximised)
{
    platform.startupShowCommand = vcl::platform::kShowMaximized;
    RunReader([&] { EXPECT_EQ(platform.MainWindow()->WindowState(), vcl::wsMaximized); });
}
