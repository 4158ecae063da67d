#pragma once
// Member ids of the rich text box's dispatch face (RichTextBox::dispatch()), for late-bound
// callers such as the spell checker. Properties read with Invoke::Get and write with Invoke::Let.
#include "platform/com/Dispatch.h"

namespace richtext::dispid {
constexpr com::DispId Text = 0;  // the default member
constexpr com::DispId SelStart = 1;
constexpr com::DispId SelLength = 2;
constexpr com::DispId SelText = 3;
constexpr com::DispId TextRTF = 4;
}  // namespace richtext::dispid
