// Window classes and tracker threads of this module must not outlive its
// code: the module pins itself before it registers a class or starts a
// thread, so a host's FreeLibrary never unmaps it.
#pragma once

void kvhelp_pin_module();
