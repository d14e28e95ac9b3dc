/*
 * Builds and runs the name dialog. The constructor lays out the frame, the prompt, the heading,
 * the name box and two buttons, and wires keyboard, controller and close events. ShowModal runs
 * the event loop until a handler sets modalResult. Only SpeedButton1Click writes the typed name
 * into the shared high-score table, and Enter's release, a confirming controller button's release
 * and ConfirmAsItStands all lead there. NameformOnDemand builds the dialog on its first ShowModal
 * and holds the caption until then.
 */
#include "ui/name.h"

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/label.h"
#include "platform/open_url.h"
#include "platform/text.h"
#include "ui/main_layout.h"
#include "ui/name_layout.h"
#include "ui/pictures.h"
#include "ui/u1.h"

#ifndef GLOOMTIDE_WEB_PAGE
#define GLOOMTIDE_WEB_PAGE "https://example.org/gloomtide"
#endif

namespace ui {

namespace {

constexpr platform::Rgb WindowText{0, 0, 0};
constexpr std::size_t NameLength = 3;

std::shared_ptr<const platform::Font> DialogFont(platform::Weight weight) {
  return platform::Font::Open({weight, 0, name_layout::CharacterHeight});
}

}  // namespace

TNameform::TNameform(platform::EventLoop& loop, Tmainform& mainform)
    : loop(loop), table(mainform.Table()), window(loop, name_layout::DialogWidth, name_layout::DialogHeight) {
  FormCreate(mainform);
}

void TNameform::FormCreate(const Tmainform& mainform) {
  // Added before the other controls, the frame sits beneath them; the main form paints it.
  auto& frame = window.add<FrameView>(name_layout::Image1);
  mainform.PaintFrame(frame);

  auto& ok =
      window.add<platform::FlatButton>(name_layout::SpeedButton1, std::nullopt,
                                       platform::ButtonCaption{"OK", DialogFont(platform::Weight::Bold), WindowText});
  ok.onClick = [this] { SpeedButton1Click(); };

  platform::LabelStyle prompt;
  prompt.font = DialogFont(platform::Weight::Regular);
  prompt.colour = WindowText;
  window.add<platform::Label>(name_layout::Label1, prompt, "Enter Your Name ");

  platform::LabelStyle heading;
  heading.font = platform::Font::Open({platform::Weight::Bold, layout::LabelHeight});
  heading.align = platform::Align::Centre;
  window.add<platform::Label>(name_layout::Label2, heading, "HIGH SCORE!!");

  auto& web = window.add<platform::FlatButton>(name_layout::SpeedButton2, Picture("SpeedButton2"));
  web.onClick = [this] { SpeedButton2Click(); };

  Edit1 = &window.add<platform::EditBox>(name_layout::Edit1, DialogFont(platform::Weight::Regular), WindowText);
  Edit1->setMaxLength(NameLength);
  Edit1->setText("Foo");
  window.focus(*Edit1);

  window.onKeyUp = [this](platform::Key key) { FormKeyUp(key); };
  window.onPadDown = [this](platform::PadButton button, bool) { PadDown(button); };
  window.onPadUp = [this](platform::PadButton button) { PadUp(button); };
  // Closing the window ends the dialog without touching PlayerName.
  window.onCloseRequest = [this] { modalResult = Cancelled; };
}

void TNameform::ShowModal() {
  // Both are reset on each showing, so a result or a held button from the last showing neither
  // ends nor confirms this one at once.
  modalResult = None;
  padConfirm.reset();
  loop.runModal(window, [this] { return modalResult != None; });
}

void TNameform::ConfirmAsItStands() {
  // This acts only while this dialog is the loop's current modal and still undecided, so the name
  // is taken at most once.
  if (loop.modal() == &window && modalResult == None) SpeedButton1Click();
}

void TNameform::SpeedButton1Click() {
  table.PlayerName = Edit1->text();
  modalResult = Confirmed;
}

void TNameform::SpeedButton2Click() {
  // Whatever the desktop makes of it, the dialog stays open.
  platform::OpenUrl(GLOOMTIDE_WEB_PAGE);
}

void TNameform::FormKeyUp(platform::Key key) {
  if (key == platform::Key::Enter) SpeedButton1Click();
}

// Start or the south face button confirm the name shown; the typing stays
// with the keyboard. A button already held when the dialog opened (turning
// the last pair, say) confirms nothing when it is let go.
void TNameform::PadDown(platform::PadButton button) {
  if (button == platform::PadButton::Start || button == platform::PadButton::South) padConfirm = button;
}

void TNameform::PadUp(platform::PadButton button) {
  // A release of any other button, or of one pressed before the dialog opened, is ignored. The
  // record is cleared before confirming, so a later release cannot confirm twice.
  if (padConfirm != button) return;
  padConfirm.reset();
  SpeedButton1Click();
}

void NameformOnDemand::SetCaption(const std::string& text) {
  caption = text;
  if (form) form->SetCaption(text);
}

void NameformOnDemand::ShowModal() {
  // The dialog is built on first use and given the caption stored so far.
  if (!form) {
    form = std::make_unique<TNameform>(loop, mainform);
    form->SetCaption(caption);
  }
  form->ShowModal();
}

}  // namespace ui
