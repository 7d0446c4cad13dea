NewTrigger
Event(levelstart())
Action(savemomentanlevel())
Action(weather(snow))
Action(createtip(You made it through every world!,400,255,230,120))
Action(createtimer(1))
NewTrigger
Event(timer(1,420))
Action(createtip(Thank you for playing Softbound.,400,255,255,255))
NewTrigger
Event(timer(1,840))
Action(createtip(Press Escape to return to the menu.,300,200,220,255))
