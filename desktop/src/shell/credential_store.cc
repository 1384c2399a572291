/*
 * Keeps one secret string for each pair of service and account in the desktop's Secret Service,
 * through libsecret. The store's entry() connects first and hands the connection to a new entry
 * object; its read, write and remove then find the item by the same two attributes. Failures come
 * back as text in std::expected and not as exceptions. The libsecret calls are the synchronous
 * ones, so they hold up the calling thread until the service answers.
 */
#include "shell/credential_store.h"

#include <libsecret/secret.h>

#include "shell/gobject_ptr.h"

namespace qv::shell {
namespace {

// The schema is static because libsecret gets a pointer to it on every call. Its name and
// attribute names are part of how a stored item is found: change one and items saved earlier no
// longer match. The null name ends the attribute list.
const SecretSchema* entry_schema() {
  static const SecretSchema schema = {
      "com.quorvane.desktop.Credential",
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
  };
  return &schema;
}

// Owns one reference to a SecretValue.
class SecretValuePtr {
 public:
  explicit SecretValuePtr(SecretValue* value) : value_(value) {}
  SecretValuePtr(const SecretValuePtr&) = delete;
  SecretValuePtr& operator=(const SecretValuePtr&) = delete;
  ~SecretValuePtr() {
    // A lookup that finds nothing gives null, so null has to be accepted here.
    if (value_ != nullptr) secret_value_unref(value_);
  }
  [[nodiscard]] SecretValue* get() const { return value_; }

 private:
  SecretValue* value_;
};

// Owns a GHashTable reference.
class HashTablePtr {
 public:
  explicit HashTablePtr(GHashTable* table) : table_(table) {}
  // The source is left with null, so the reference is dropped once. attributes() returns by value
  // and needs this move.
  HashTablePtr(HashTablePtr&& other) noexcept : table_(std::exchange(other.table_, nullptr)) {}
  HashTablePtr& operator=(HashTablePtr&&) = delete;
  HashTablePtr(const HashTablePtr&) = delete;
  HashTablePtr& operator=(const HashTablePtr&) = delete;
  ~HashTablePtr() {
    if (table_ != nullptr) g_hash_table_unref(table_);
  }
  [[nodiscard]] GHashTable* get() const { return table_; }

 private:
  GHashTable* table_;
};

// Owns a GError.
class ErrorPtr {
 public:
  ErrorPtr() = default;
  ErrorPtr(const ErrorPtr&) = delete;
  ErrorPtr& operator=(const ErrorPtr&) = delete;
  ~ErrorPtr() { g_clear_error(&error_); }
  // GLib expects the error location to hold null when a call starts, so use a fresh ErrorPtr for
  // each call.
  [[nodiscard]] GError** out() { return &error_; }
  [[nodiscard]] const GError* get() const { return error_; }

 private:
  GError* error_ = nullptr;
};

// Matches D-Bus errors saying that the name is unknown, has no owner, or has no service file to
// start it from.
bool means_no_service(const GError* error) {
  return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND);
}

// While connecting, every failure is reported as a missing service; once in use, only the errors
// that means_no_service recognises are.
enum class Stage { connecting, in_use };

// The store's text for a failure, saying plainly when no Secret Service is running: any failure
// to reach one, and a service that has gone away since.
std::string failure_text(const GError* error, Stage stage = Stage::in_use) {
  // The message is copied, since the caller's ErrorPtr frees the GError.
  std::string detail = error != nullptr ? error->message : "the credential store failed";
  if (stage == Stage::connecting || (error != nullptr && means_no_service(error))) {
    return "No Secret Service is running, so the sign-in can't be kept (start a keyring such as GNOME Keyring): " +
           detail;
  }
  return detail;
}

class SecretServiceEntry final : public CredentialEntry {
 public:
  SecretServiceEntry(GObjectPtr<SecretService> service, std::string service_name, std::string account)
      : service_(std::move(service)), service_name_(std::move(service_name)), account_(std::move(account)) {}

  std::expected<std::optional<std::string>, std::string> read() override {
    ErrorPtr error;
    HashTablePtr attributes = this->attributes();
    SecretValuePtr value(
        secret_service_lookup_sync(service_.get(), entry_schema(), attributes.get(), nullptr, error.out()));
    // A null value means either a failure or no such item, so the error must be looked at first.
    // No item is a success with an empty optional.
    if (error.get() != nullptr) return std::unexpected(failure_text(error.get()));
    if (value.get() == nullptr) return std::optional<std::string>();
    gsize length = 0;
    const gchar* secret = secret_value_get(value.get(), &length);
    // Copied by length, so a zero byte inside the secret is kept, and the copy outlives `value`,
    // which owns the buffer.
    return std::optional<std::string>(std::string(secret, length));
  }

  std::expected<void, std::string> write(std::string_view secret) override {
    ErrorPtr error;
    HashTablePtr attributes = this->attributes();
    // The length is passed because a string_view need not end in a zero byte.
    SecretValuePtr value(secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
    std::string label = "Quorvane sign-in for " + account_;
    // An item with the same attributes is updated, not duplicated. The label is only for people to
    // read and plays no part in finding it.
    if (!secret_service_store_sync(service_.get(), entry_schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                   label.c_str(), value.get(), nullptr, error.out())) {
      return std::unexpected(failure_text(error.get()));
    }
    return {};
  }

  std::expected<void, std::string> remove() override {
    ErrorPtr error;
    HashTablePtr attributes = this->attributes();
    // libsecret also returns false when nothing matched, without setting an error, so removing an
    // absent entry counts as success.
    if (!secret_service_clear_sync(service_.get(), entry_schema(), attributes.get(), nullptr, error.out()) &&
        error.get() != nullptr) {
      return std::unexpected(failure_text(error.get()));
    }
    return {};
  }

 private:
  // The strings stay owned by this entry; the table only points at them.
  [[nodiscard]] HashTablePtr attributes() const {
    // Created without free functions, so the table neither copies nor frees its strings and must
    // not outlive this entry. The keys have to equal the schema's attribute names.
    HashTablePtr table(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(table.get(), const_cast<char*>("service"), const_cast<char*>(service_name_.c_str()));
    g_hash_table_insert(table.get(), const_cast<char*>("account"), const_cast<char*>(account_.c_str()));
    return table;
  }

  GObjectPtr<SecretService> service_;
  std::string service_name_;
  std::string account_;
};

}  // namespace

std::expected<std::unique_ptr<CredentialEntry>, std::string> SecretServiceStore::entry(std::string_view service,
                                                                                       std::string_view account) {
  ErrorPtr error;
  // Opening the transfer session asks the Secret Service itself, so a desktop without one is
  // reported here, before any secret is touched.
  auto connection = GObjectPtr<SecretService>::adopt(
      secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, error.out()));
  if (!connection) return std::unexpected(failure_text(error.get(), Stage::connecting));
  // The views are copied into strings, as the entry may outlive the caller's text.
  return std::make_unique<SecretServiceEntry>(std::move(connection), std::string(service), std::string(account));
}

}  // namespace qv::shell
