#pragma once

// Early return for std::expected: evaluates `expr`; on failure returns its error from the
// enclosing function, otherwise binds the value to `name`.
#define QV_CONCAT_INNER(a, b) a##b
#define QV_CONCAT(a, b) QV_CONCAT_INNER(a, b)

#define QV_TRY_IMPL(tmp, name, expr)                        \
  auto tmp = (expr);                                        \
  if (!tmp) return std::unexpected(std::move(tmp).error()); \
  auto name = std::move(tmp).value()

#define QV_TRY(name, expr) QV_TRY_IMPL(QV_CONCAT(qv_try_, __LINE__), name, expr)

// For expected<void, E>.
#define QV_TRY_VOID_IMPL(tmp, expr) \
  auto tmp = (expr);                \
  if (!tmp) return std::unexpected(std::move(tmp).error())

#define QV_TRY_VOID(expr) QV_TRY_VOID_IMPL(QV_CONCAT(qv_try_, __LINE__), expr)
