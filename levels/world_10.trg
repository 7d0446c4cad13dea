NewTrigger
Event(levelstart())
Action(weather(calm))
Action(weatherbg(20,30,70))
Action(createtip(The orange button behind you opens the gate - for seven seconds.,400,255,200,120))
Action(createtimer(2))
NewTrigger
Event(timer(2,300))
Action(createtip(Press it and race through together before it shuts!,400,255,255,255))
NewTrigger
Event(entityentersregion(player,3))
Event(entityentersregion(player2,3))
Action(setentitypositiontoregion(3,1))
Action(deletetimer(1))
Action(createtimer(1))
Action(deletetimer(2))
Action(weather(storm))
Action(createtip(The gate is open - seven seconds - go!,300,255,200,80))
NewTrigger
Event(timer(1,240))
Action(createtip(Three seconds left!,180,255,120,80))
NewTrigger
Event(timer(1,420))
Action(setentitypositiontoregion(3,2))
Action(deletetimer(1))
Action(weather(calm))
Action(weatherbg(20,30,70))
Action(createcommandcallback(The gate has shut.,200,255,120,120))
NewTrigger
Event(levelstart())
Action(savemomentanlevel())
Action(newvar(home1,0))
Action(newvar(home2,0))
NewTrigger
Event(entityentersregion(player,4))
Action(setvar(home1,1))
NewTrigger
Event(entityleavesregion(player,4))
Action(setvar(home1,0))
NewTrigger
Event(entityentersregion(player2,4))
Action(setvar(home2,1))
NewTrigger
Event(entityleavesregion(player2,4))
Action(setvar(home2,0))
NewTrigger
triggerconditiontype(and)
Condition(varvalue(home1,1))
Condition(varvalue(home2,1))
Action(startnextworld())
Action(deletethistrigger())
