#include "ui/name.h"

#include "platform/label.h"
#include "platform/open_url.h"
#include "platform/text.h"
#include "ui/pictures.h"
#include "ui/u1.h"

#ifndef GLOOMTIDE_WEB_PAGE
#define GLOOMTIDE_WEB_PAGE "https://example.org/gloomtide"
#endif

namespace ui {

using platform::Rect;

namespace {

constexpr int DialogWidth = 161;
constexpr int DialogHeight = 129;
constexpr platform::Rgb WindowText{0, 0, 0};
constexpr std::size_t NameLength = 3;

std::shared_ptr<const platform::Font> DialogFont(platform::Weight weight) {
  // Sized by character height, as the dialog's default font is.
  return platform::Font::Open({weight, 0, 12});
}

}  // namespace

TNameform::TNameform(platform::EventLoop& loop, Tmainform& mainform)
    : loop(loop), table(mainform.Table()), window(loop, DialogWidth, DialogHeight) {
  FormCreate(mainform);
}

void TNameform::FormCreate(const Tmainform& mainform) {
  auto& frame = window.add<platform::Image>(Rect{0, 0, DialogWidth, DialogHeight});
  mainform.PaintFrame(frame.picture());

  auto& ok =
      window.add<platform::FlatButton>(Rect{56, 88, 73, 25}, std::nullopt,
                                       platform::ButtonCaption{"OK", DialogFont(platform::Weight::Bold), WindowText});
  ok.onClick = [this] { SpeedButton1Click(); };

  platform::LabelStyle prompt;
  prompt.font = DialogFont(platform::Weight::Regular);
  prompt.colour = WindowText;
  window.add<platform::Label>(Rect{24, 32, 105, 17}, prompt, "Enter Your Name ");

  platform::LabelStyle heading;
  heading.font = platform::Font::Open({platform::Weight::Bold, 12});
  heading.align = platform::Align::Centre;
  window.add<platform::Label>(Rect{8, 6, 145, 17}, heading, "HIGH SCORE!!");

  auto& web = window.add<platform::FlatButton>(Rect{24, 88, 33, 25}, Picture("SpeedButton2"));
  web.onClick = [this] { SpeedButton2Click(); };

  Edit1 = &window.add<platform::EditBox>(Rect{24, 56, 105, 20}, DialogFont(platform::Weight::Regular), WindowText);
  Edit1->setMaxLength(NameLength);
  Edit1->setText("Foo");
  window.focus(*Edit1);

  window.onKeyUp = [this](platform::Key key) { FormKeyUp(key); };
  window.onPadDown = [this](platform::PadButton button, bool) { PadDown(button); };
  window.onPadUp = [this](platform::PadButton button) { PadUp(button); };
  window.onCloseRequest = [this] { modalResult = Cancelled; };
}

void TNameform::ShowModal() {
  modalResult = None;
  padConfirm.reset();
  loop.runModal(window, [this] { return modalResult != None; });
}

void TNameform::ConfirmAsItStands() {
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
  if (padConfirm != button) return;
  padConfirm.reset();
  SpeedButton1Click();
}

}  // namespace ui
