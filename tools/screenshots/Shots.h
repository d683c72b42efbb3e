// The pictures of the user's guide, each made by driving the program to its window: signed in on
// the demonstration book, then through the windows a cashier meets in the guide's order.
#pragma once

class ScreenDriver;
class TJdm;

namespace Shots {
// The sign-in dialog's picture; call before the program asks for the sign-in.
void signIn(ScreenDriver& driver);
// Every other picture, once signed in.
void afterSignIn(ScreenDriver& driver, TJdm& jdm);
} // namespace Shots
