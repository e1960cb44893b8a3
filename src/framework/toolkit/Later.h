#pragma once
// The one way the framework runs something later, named for when it runs. Each call is dropped
// when the object it runs for (the application unless given) is gone by then.
#include <functional>

class QObject;

namespace fw::detail {

// Once the event being handled, and those posted before it, are over: at the turn's end.
void AfterTheTurn(std::function<void()> call, QObject* context = nullptr);
// Once what the turn posted, and what that posts, is over too.
void AfterWhatTheTurnPosts(std::function<void()> call);
// Once the window has drawn what the turn changed.
void AfterThePaint(std::function<void()> call);

}  // namespace fw::detail
