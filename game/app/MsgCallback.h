// Message-bus callbacks with an identity (target object and function) so equal ones can be found again.
#pragma once

#include <any>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace vorta
{

// A callback of the message bus. Two callbacks are equal when they have the same target object and the same
// function key, whatever their stored function objects are: that is how Add skips a second registration and
// Remove finds the one to take out.
template <class... Args>
struct MessageCallback
{
    // The object the callback belongs to (nullptr for free functions).
    const void* Target = nullptr;
    // Identifies the function on the target: the bytes of a member or function pointer, or a chosen name.
    std::string FunctionKey;
    // What is called.
    std::function<void(Args...)> Function;

    // target->method(args...).
    template <class C>
    static MessageCallback Of(C* target, void (C::*method)(Args...))
    {
        return {target, KeyOf(method), [target, method](Args... args) { (target->*method)(args...); }};
    }
    // target->method(args...) for a const member function.
    template <class C>
    static MessageCallback Of(const C* target, void (C::*method)(Args...) const)
    {
        return {target, KeyOf(method), [target, method](Args... args) { (target->*method)(args...); }};
    }
    // A free (or static member) function.
    static MessageCallback Of(void (*function)(Args...)) { return {nullptr, KeyOf(function), function}; }
    // Any callable, with an identity the caller chooses (use the same target and key to remove it again).
    static MessageCallback Of(const void* target, std::string functionKey, std::function<void(Args...)> function)
    {
        return {target, std::move(functionKey), std::move(function)};
    }

    // Same target object and same function.
    bool operator==(const MessageCallback& other) const
    {
        return Target == other.Target && FunctionKey == other.FunctionKey;
    }
    // True when there is something to call.
    explicit operator bool() const { return static_cast<bool>(Function); }

private:
    template <class P>
    static std::string KeyOf(const P& pointer)
    {
        std::string key(sizeof(P), '\0');
        std::memcpy(key.data(), &pointer, sizeof(P));
        return key;
    }
};

// A callback that receives the message's payload.
using MsgCallback = MessageCallback<const std::any&>;
// A callback that receives nothing.
using MsgCallbackForVoid = MessageCallback<>;

} // namespace vorta
