// The business card form: the card of the message the host opened, in the
// template its style names, and a button that stores it in an address book.
#pragma once

#include <windows.h>

constexpr char kCardFormClass[] = "wkfdlg_bca";

bool card_form_register(HINSTANCE instance);
void card_form_unregister(HINSTANCE instance);
// Reads the host's current message and creates the form for its card;
// null when the card's style has no template.
HWND card_form_create(HINSTANCE instance, HWND frame);

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
