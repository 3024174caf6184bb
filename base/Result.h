// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace velix::base {

// What an operation that may fail hands back: its value, or why it failed. The why is the
// sentence the user reads (with the system's own reason in it where there is one), unless the
// operation names another type for it (a port's PortError, whose kind picks the sentence).
// Where callers branch on how something ended (a download finished, was cancelled, lost its
// port), an outcome enum says so instead; see docs/errors.md.
//
//     Result<QByteArray> read(const QString& path)
//     {
//         QFile file(path);
//         if (!file.open(QIODevice::ReadOnly))
//             return fail(ui("%1을(를) 열 수 없습니다: %2").arg(path, file.errorString()));
//         return file.readAll();
//     }
//
// (std::expected would do, but Debian 12's compiler does not have it.)

// The failure half, so that a value and its error may share a type (Result<QString>).
template <typename E> struct Failure
{
    E error;
};

template <typename E> Failure<std::decay_t<E>> fail(E&& error)
{
    return {std::forward<E>(error)};
}

template <typename T, typename E = QString> class [[nodiscard]] Result
{
public:
    Result(const T& value) : m_state(std::in_place_index<0>, value) {}
    Result(T&& value) : m_state(std::in_place_index<0>, std::move(value)) {}
    template <typename G>
    Result(Failure<G> failure) : m_state(std::in_place_index<1>, E(std::move(failure.error)))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<0>(m_state); }
    T& value() & { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const T* operator->() const { return &value(); }
    const T& operator*() const& { return value(); }

    // Only when !ok().
    const E& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, E> m_state;
};

// An operation that only succeeds or fails: `return {};` when it succeeded.
template <typename E> class [[nodiscard]] Result<void, E>
{
public:
    Result() = default;
    template <typename G> Result(Failure<G> failure) : m_error(E(std::move(failure.error))) {}

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }

    // Only when !ok().
    const E& error() const { return *m_error; }

private:
    std::optional<E> m_error;
};

} // namespace velix::base
