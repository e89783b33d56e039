// gwconfig's dialogs, each run modally by the base library's runner: the
// configuration directory, the main list, a gateway, the Halvard gateway
// and the tilde substitutions.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "setup/kvconfig/gateway_def.h"
#include "setup/kvconfig/mail_cfg.h"

// DIR: the configuration directory ("." for an empty edit); nullopt for
// "&Beenden".
std::optional<std::string> ask_config_dir(HWND owner, const std::string& initial);

// MAIN over the record and the list; true for "Speichern und Beenden",
// which copies the base directory into both of the record's fields.
bool edit_configuration(HWND owner, mail_cfg& cfg, std::vector<gateway_def>& gateways);

// GW on the definition; on OK it is replaced by one built from the fields.
bool edit_gateway(HWND owner, gateway_def& def);
// HGW: a new Halvard gateway.
bool make_halvard_gateway(HWND owner, gateway_def& def);
// SUB for the edit: a choice replaces its selection (undoable).
void pick_substitution(HWND owner, HWND target);

// Every message of gwconfig (load warnings, save errors, refusals).
void gwconfig_message(HWND owner, const std::string& text);
