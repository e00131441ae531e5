#pragma once
#include "Vcl.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <memory>

// A control of class C named name, owned by owner, on parent.
template <class C>
C* Make(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name)
{
    C* c = new C(owner);
    c->SetName(name);
    c->Parent = parent;
    return c;
}

// One headless desktop and one application per test.
class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        vcl::platform::Install(&platform);
        application = std::make_unique<vcl::TApplication>();
    }
    void TearDown() override
    {
        application.reset();
        vcl::platform::Install(nullptr);
    }

    // A main form named "Form", owned by the application, not yet shown.
    vcl::TForm* NewMainForm()
    {
        auto* form = new vcl::TForm(application.get());
        form->SetName("Form");
        application->MainForm = form;
        return form;
    }

    vcl::platform::headless::HeadlessPlatform platform;
    std::unique_ptr<vcl::TApplication> application;
};
