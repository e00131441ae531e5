#pragma once
#include "ContentTable.h"
#include "Entry.h"
#include "HeadlessFixture.h"
#include "Unit1.h"

using vcl::platform::headless::HeadlessPeer;
using vcl::platform::headless::HeadlessPlatform;

// The reader on a headless desktop, torn down in the order a process exit takes.
class ReaderFixture : public HeadlessFixture {
protected:
    void TearDown() override
    {
        HeadlessFixture::TearDown();
        Form1 = nullptr;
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
};
