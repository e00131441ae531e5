#pragma once
#include "ContentTable.h"
#include "Entry.h"
#include "Unit1.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <memory>

using vcl::platform::headless::HeadlessPlatform;

// A headless desktop with one application, torn down in the order a process exit takes.
class ReaderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        vcl::platform::Install(&platform);
        application = std::make_unique<vcl::TApplication>();
    }
    void TearDown() override
    {
        application.reset();
        Form1 = nullptr;
        vcl::platform::Install(nullptr);
    }

    static void CreateReader() { Application->CreateForm(&Form1); }

    // Runs the real entry; `during` runs inside the event loop, after the window is shown.
    int RunReader(std::function<void()> during = {})
    {
        if (during)
            platform.Queue(std::move(during));
        return RunApplication(CreateReader);
    }

    TLabel* Link(int n) const
    {
        TLabel* const links[] = {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5,
                                 Form1->Label6, Form1->Label7, Form1->Label8, Form1->Label9, Form1->Label10};
        return links[n - 1];
    }
    TMemo* Text(int n) const
    {
        TMemo* const texts[] = {Form1->re1, Form1->re2, Form1->re3, Form1->re4, Form1->re5,
                                Form1->re6, Form1->re7, Form1->re8, Form1->re9, Form1->re10};
        return texts[n - 1];
    }
    // The numbers of the article links that are yellow.
    std::vector<int> YellowLinks() const
    {
        std::vector<int> yellow;
        for (int n = 1; n <= 10; ++n)
            if (Link(n)->Color == clYellow)
                yellow.push_back(n);
        return yellow;
    }

    HeadlessPlatform platform;
    std::unique_ptr<vcl::TApplication> application;
};
