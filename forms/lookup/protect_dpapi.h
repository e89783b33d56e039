// The password seal of the Windows build: the per-user data protection
// API, never with a prompt.
#pragma once

#include "forms/lookup/password_field.h"

const PasswordSeal& dpapi_seal();
