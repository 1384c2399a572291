/*
 * Builds the error values that commands return and turns them into the JSON that a page receives.
 * The fixed errors and the variable ones go through two small constructors, which leave
 * duplicateOf unset; a caller that has such a value sets it afterwards. Status 0 marks the errors
 * that carry no HTTP status.
 */
#include "lib/api_error.h"

namespace qv {

ApiError api_error(std::uint16_t status, std::string_view code, std::string_view message) {
  return ApiError{status, std::string(code), std::string(message), std::nullopt};
}

// Takes the message as an rvalue so that a text just put together is moved into the record, not
// copied.
ApiError api_error_with_message(std::uint16_t status, std::string_view code, std::string&& message) {
  return ApiError{status, std::string(code), std::move(message), std::nullopt};
}

ApiError api_error_from_display(std::string_view code, std::string_view failure_text) {
  return api_error(0, code, failure_text);
}

// The order of the assignments doesn't matter: nlohmann::json keeps object members sorted by name,
// so code comes before status in the output.
Json serialize_api_error(const ApiError& error) {
  Json out = Json::object();
  out["status"] = error.status;
  out["code"] = error.code;
  out["message"] = error.message;
  // Tests whether the optional holds a value, not what the value is, so a held JSON null is still
  // written as a member.
  if (error.duplicateOf) out["duplicateOf"] = *error.duplicateOf;
  return out;
}

namespace errors {

ApiError signed_out() { return api_error(401, codes::signed_out, "Signed out."); }
ApiError api_path_refused() { return api_error(0, codes::bad_path, "Only Desktop API paths are allowed."); }
ApiError case_path_refused() { return api_error(0, codes::bad_path, "That path is outside the case folder."); }
ApiError unknown_method() { return api_error(0, codes::bad_method, "Unknown method."); }
ApiError invalid_server() { return api_error(0, codes::bad_server, "That server address isn't valid."); }
ApiError server_needs_https() { return api_error(0, codes::bad_server, "The server must use https."); }
ApiError folder_unreachable() { return api_error(0, codes::offline, "The case folder isn't reachable."); }
ApiError file_missing() { return api_error(404, codes::missing, "The file isn't in the case folder any more."); }
ApiError not_a_file() { return api_error(0, codes::file, "That isn't a file."); }
ApiError upload_too_large() { return api_error(0, codes::too_large, "Files over 100 MB can't be added."); }
ApiError multipart_too_large() { return api_error(0, codes::too_large, "Files over 100 MB can't be read."); }
ApiError upload_kept_dropping() {
  return api_error(0, codes::network, "The connection kept dropping. The upload will resume when you retry.");
}
ApiError no_upload_id() { return api_error(0, codes::bad_response, "No upload id."); }
ApiError upload_refused() { return api_error(409, codes::conflict, "The upload was refused."); }
ApiError upload_out_of_step() { return api_error(409, codes::conflict, "The upload got out of step. Retry it."); }
ApiError sign_in_state_mismatch() { return api_error(0, codes::state, "Sign-in didn't match. Try again."); }
ApiError no_sign_in_code() { return api_error(0, codes::callback, "No sign-in code came back."); }
ApiError sign_in_timed_out() { return api_error(0, codes::timeout, "Sign-in timed out. Try again."); }

ApiError sign_in_refused(std::string_view callback_error) {
  // The callback's own error text becomes the code, and only the message is chosen here:
  // "access_denied" reads as cancelled, while "server_error" or an empty text reads as failed.
  return api_error(403, callback_error,
                   callback_error == "access_denied" ? "Sign-in was cancelled." : "Sign-in failed.");
}

ApiError unreachable(std::string_view transport_text) {
  return api_error_with_message(0, codes::network, "Can't reach Quorvane: " + std::string(transport_text));
}

// Gives only the sentence, not an ApiError, so the caller decides on the status and code to go
// with it.
std::string server_answered(std::uint16_t status) {
  return "The server answered " + std::to_string(status) + ".";
}

}  // namespace errors
}  // namespace qv
