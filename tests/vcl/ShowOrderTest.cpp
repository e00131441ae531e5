/*
 * Records the order in which a form and its controls are made, opened and shown, and compares it
 * with an expected list in four cases. OrderPlatform logs each creation and hands out OrderPeer
 * objects, which log Open and Show in the same vector, so the steps form one sequence. Each case
 * installs a fresh platform, builds and destroys the application while it is in place, and then
 * uninstalls it.
 */
#include "HeadlessFixture.h"

#include <string>
#include <vector>

using namespace vcl;

// Showing the main form: its own window is made and opened first, in the state it is shown in,
// so that a desktop can take it on while the controls are laid out and made; Show comes once
// every control that shows has its peer, laid out.

namespace {

class OrderPlatform;

class OrderPeer : public platform::headless::HeadlessPeer {
public:
    OrderPeer(OrderPlatform& platform, platform::ControlState&& state, platform::Peer* parent,
              platform::PeerSink& sink, platform::NativeHandle handle);
    void Open(TWindowState state) override;
    void Show(TWindowState state) override;

private:
    // Typed as OrderPlatform to reach events; the platform must outlive its peers.
    OrderPlatform& order_;
};

class OrderPlatform : public platform::headless::HeadlessPlatform {
public:
    std::unique_ptr<platform::Peer> CreatePeer(platform::ControlState&& state, platform::Peer* parent,
                                               platform::PeerSink& sink) override
    {
        // Logged first, since state is moved from on the next line and its name may then be gone.
        events.push_back("make " + state.name);
        return std::make_unique<OrderPeer>(*this, std::move(state), parent, sink, handle_++);
    }
    std::vector<std::string> events;

private:
    platform::NativeHandle handle_ = 1000;
};

// The cast holds because CreatePeer makes nothing but OrderPeer objects; a null parent stays null.
OrderPeer::OrderPeer(OrderPlatform& platform, platform::ControlState&& state, platform::Peer* parent,
                     platform::PeerSink& sink, platform::NativeHandle handle)
    : HeadlessPeer(platform, std::move(state), static_cast<HeadlessPeer*>(parent), sink, handle), order_(platform)
{
}

const char* StateName(TWindowState state)
{
    return state == wsMinimized ? "minimised" : state == wsMaximized ? "maximised" : "normal";
}

void OrderPeer::Open(TWindowState state) { order_.events.push_back(std::string("open ") + StateName(state)); }

void OrderPeer::Show(TWindowState state)
{
    // Every control that shows is made by now, at its laid-out place.
    const HeadlessPeer* panel = order_.Find("Panel");
    // The size is read before the base class shows anything, so a late layout gives a wrong size
    // and a late peer gives "no panel".
    order_.events.push_back(std::string("show ") + StateName(state) +
                            (panel ? " panel " + std::to_string(panel->State().bounds.Width()) + "x" +
                                         std::to_string(panel->State().bounds.Height())
                                   : " no panel"));
    HeadlessPeer::Show(state);
}

} // namespace

TEST(ShowOrder, TheFormIsOpenedBeforeItsControlsAreMadeAndShownAfter)
{
    struct Case {
        const char* what;
        TWindowState formState;
        int showCommand;
        bool handleFirst; // the form's window asked for before it is shown
        const char* state;
    };
    const Case cases[] = {
        {"maximised", wsMaximized, platform::kShowDefault, false, "maximised"},
        {"normal", wsNormal, platform::kShowDefault, false, "normal"},
        {"started minimised", wsMaximized, platform::kShowMinNoActive, false, "minimised"},
        {"window made before", wsMaximized, platform::kShowDefault, true, "maximised"},
    };
    for (const Case& c : cases) {
        OrderPlatform order;
        platform::Install(&order);
        {
            // Goes out of scope before order does, so the form and its peers are gone while the
            // platform they refer to still lives.
            TApplication application;
            auto* form = new TForm(&application);
            form->SetName("Form");
            form->SetBounds(0, 0, 400, 300);
            form->WindowState = c.formState;
            application.MainForm = form;
            TPanel* panel = Make<TPanel>(form, form, "Panel");
            panel->Align = alClient;
            TMemo* memo = Make<TMemo>(panel, panel, "Memo");
            memo->Text = "text\r\n";
            if (c.handleFirst)
                form->Handle();

            form->ShowMain(c.showCommand);
            const TWindowState shown = c.showCommand == platform::kShowMinNoActive ? wsMinimized : c.formState;
            // Panel fills the client area, whose size depends on the shown state, so it is asked
            // for and not taken as 400 by 300.
            const TSize client = order.ClientSizeFor(form->NormalBounds(), shown);
            // Also holds when Handle made the form first: that window is kept, so "make Form"
            // appears once.
            const std::vector<std::string> expected = {
                "make Form",
                std::string("open ") + c.state,
                "make Panel",
                "make Memo",
                std::string("show ") + c.state + " panel " + std::to_string(client.cx) + "x" + std::to_string(client.cy),
            };
            EXPECT_EQ(order.events, expected) << c.what;
        }
        platform::Install(nullptr);
    }
}
