/*
 * Carries LDAP requests over one transport and pairs each with its answer by message id. A request
 * takes a fresh id, is encoded and sent, and then await reads messages until the one that ends
 * that id. Transport and reader live and die together: a failed send, a closed stream or a message
 * that does not decode drops both, and later sends return false. A time-out leaves the connection
 * up for the next request.
 */
#include "platform/nsldap/ldap_session.h"

#include <chrono>
#include <climits>

#include "platform/nsldap/nsldap_codes.h"

namespace nsldap {
namespace {

// A fixed moment rather than a duration, so a search that reads many entries spends one budget
// over all its reads. No value means no limit.
MessageReader::Deadline deadline_after(int timeout_ms) {
  if (timeout_ms < 0) {
    return std::nullopt;
  }
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
}

}  // namespace

// The reader keeps a reference to the transport, so transport_ must be declared, and thus built,
// first; a null transport is not allowed here.
Session::Session(std::unique_ptr<Transport> transport)
    : transport_(std::move(transport)), reader_(std::make_unique<MessageReader>(*transport_)) {}

// Ids run from 1 to INT32_MAX and then start again at 1, which avoids signed overflow and keeps
// clear of 0, the id of unsolicited notices.
int32_t Session::next_id() {
  last_id_ = last_id_ == INT32_MAX ? 1 : last_id_ + 1;
  return last_id_;
}

void Session::drop_connection() {
  reader_.reset();
  transport_.reset();
}

bool Session::send(const std::vector<uint8_t>& request) {
  if (!transport_) {
    return false;
  }
  if (!transport_->send_all(request.data(), request.size())) {
    drop_connection();
    return false;
  }
  return true;
}

// Call only after send has returned true, since reader_ is dereferenced unchecked and is null once
// the connection is dropped.
int Session::await(int32_t id, uint8_t final_op, const MessageReader::Deadline& deadline, Response* final,
                   std::vector<Entry>* entries) {
  for (;;) {
    const uint8_t* data;
    size_t size;
    switch (reader_->next(deadline, &data, &size)) {
      case ReadStatus::message: break;
      case ReadStatus::timed_out:
        // The stream stays in step: late answers carry an old id and are
        // passed over by the next request.
        return code::kTimeout;
      case ReadStatus::closed: drop_connection(); return code::kServerDown;
      case ReadStatus::malformed: drop_connection(); return code::kDecodingError;
    }
    Response response;
    if (!decode_response(data, size, &response)) {
      drop_connection();
      return code::kDecodingError;
    }
    // Answers to abandoned requests, unsolicited notices (id 0), references
    // and intermediate responses are passed over.
    if (response.message_id != id) {
      continue;
    }
    if (response.op == final_op) {
      *final = std::move(response);
      return code::kSuccess;
    }
    if (response.op == op::kSearchEntry && entries) {
      entries->push_back(std::move(response.entry));
    }
  }
}

int Session::simple_bind(std::string_view dn, std::string_view password, int timeout_ms) {
  int32_t id = next_id();
  if (!send(encode_bind_request(id, dn, password))) {
    return code::kServerDown;
  }
  Response done;
  int rc = await(id, op::kBindResponse, deadline_after(timeout_ms), &done, nullptr);
  return rc == code::kSuccess ? done.result_code : rc;
}

SearchOutcome Session::search(const SearchParams& params, int timeout_ms) {
  SearchOutcome outcome;
  int32_t id = next_id();
  std::vector<uint8_t> request = encode_search_request(id, params);
  // An empty request means the filter was refused; nothing goes out and the connection stays
  // usable.
  if (request.empty()) {
    outcome.code = code::kFilterError;
    return outcome;
  }
  if (!send(request)) {
    outcome.code = code::kServerDown;
    return outcome;
  }
  Response done;
  int rc = await(id, op::kSearchDone, deadline_after(timeout_ms), &done, &outcome.entries);
  if (rc != code::kSuccess) {
    // Entries that came before the failure are discarded, so a partial list is not taken for a
    // full result.
    outcome.entries.clear();
    outcome.code = rc;
    return outcome;
  }
  outcome.answered = true;
  outcome.code = done.result_code;
  return outcome;
}

bool Session::unbind() {
  bool sent = send(encode_unbind_request(next_id()));
  drop_connection();
  return sent;
}

}  // namespace nsldap
