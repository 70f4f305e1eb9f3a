// Answers an alert as a player does: a tap, through the input queue, on the middle of the button
// as the alert drew it, rather than through the alert's own API.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/native/native.h"

// Taps the front-most alert's button labelled `label` and runs the frame that delivers the tap;
// fails the test when no such button is drawn, or when the alert is still open afterwards.
inline void tapAlertButton(const std::string& label) {
  const auto before = nv::native::openAlerts();
  ASSERT_FALSE(before.empty()) << "no alert is open to answer with " << label;
  nv::Object* button = nv::native::drawnAlertButton(label);
  ASSERT_NE(button, nullptr) << "the alert \"" << before.back().title << "\" draws no button "
                             << label;
  double x0, y0, x1, y1;
  button->contentBounds(x0, y0, x1, y1);
  nv::input::injectTap((x0 + x1) / 2, (y0 + y1) / 2);
  nv::app::stepFrame();
  for (const auto& a : nv::native::openAlerts())
    ASSERT_NE(a.id, before.back().id)
        << "the tap on " << label << " left \"" << before.back().title << "\" open";
}
