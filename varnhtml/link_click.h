// What happens when a link is covered or clicked: the roads by scheme, the
// block-list query, the warnings and the address the host is sent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The system calls of the link roads, replaceable in tests.
struct LinkSystem {
  // The first address of name as dotted text, empty when it does not resolve.
  std::function<std::string(const std::string& name)> resolve;
  // Shell "open" of an address, or a process started with a command line.
  std::function<bool(const std::string& target, bool shell_open)> start;
};
LinkSystem& link_system();

// The domain shown while a link is covered.
std::string LinkCoveredDomain(const std::string& src);

// The click: false only for "#..." links, which the viewer follows itself.
bool ClickLink(uint32_t slot, const std::string& src, const std::string& base, const std::string& link_text);

// Forgets the domains refused so far (a new process).
void ForgetRefusedDomains();

// The command line for a callto/skype link: program and callee each quoted.
std::string SkypeCommandLine(const std::string& program, const std::string& host);
