#pragma once
// The small dialog that asks for the player's name when a score earns a
// place in the table. Made the first time it is needed, then kept and shown
// modally each time.

#include <memory>
#include <optional>
#include <string>

#include "platform/edit_box.h"
#include "platform/event_loop.h"
#include "platform/flat_button.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "scores/high_score_table.h"

namespace ui {

class Tmainform;

// The dialog's caption until the game sets one.
inline constexpr const char* kNameformCaption = "Nameform";

class TNameform final : public scores::NameDialog {
 public:
  TNameform(platform::EventLoop& loop, Tmainform& mainform);

  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowModal() override;

  // What the dialog shows, for tests.
  // Hidden windows are not painted, so it is composed afresh here.
  const platform::Surface& Screen() {
    window.repaintNow({0, 0, window.width(), window.height()});
    return window.picture();
  }

  // The program is told to end while the dialog is up: the name as it
  // stands in the box is taken, as if confirmed, so the entry is made with
  // it. Does nothing when the dialog is not showing.
  void ConfirmAsItStands();

 private:
  enum ModalResult { None = 0, Confirmed = 1, Cancelled = 2 };

  void FormCreate(const Tmainform& mainform);
  void SpeedButton1Click();
  void SpeedButton2Click();
  void FormKeyUp(platform::Key key);
  void PadDown(platform::PadButton button);
  void PadUp(platform::PadButton button);

  platform::EventLoop& loop;
  scores::HighScoreTable& table;
  platform::Window window;
  platform::EditBox* Edit1 = nullptr;
  std::string caption = kNameformCaption;
  ModalResult modalResult = None;
  // The confirming controller button pressed while the dialog is up: its
  // release confirms, as the release of Enter does.
  std::optional<platform::PadButton> padConfirm;
};

// The name dialog as the game holds it: the dialog's window, pictures and
// fonts are made the first time a score earns a place, then kept and shown
// again as before. A game that never asks for a name never pays for them.
class NameformOnDemand final : public scores::NameDialog {
 public:
  NameformOnDemand(platform::EventLoop& loop, Tmainform& mainform) : loop(loop), mainform(mainform) {}

  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override;
  void ShowModal() override;
  // As the dialog's own: confirms the name typed so far if it is up.
  void ConfirmAsItStands() {
    if (form) form->ConfirmAsItStands();
  }

 private:
  platform::EventLoop& loop;
  Tmainform& mainform;
  std::unique_ptr<TNameform> form;
  std::string caption = kNameformCaption;
};

}  // namespace ui
