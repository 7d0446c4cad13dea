NewTrigger
Event(levelstart())
Action(weather(bubble))
Action(createtip(The red door opens while the crate sits on the yellow plate.,400,255,230,120))
Action(createtimer(1))
NewTrigger
Event(timer(1,300))
Action(createtip(Grab the crate - Right Shift or E - and pull it there.,400,255,255,255))
NewTrigger
Event(entityentersregion(4,3))
Action(setentitypositiontoregion(3,1))
Action(createcommandcallback(The door opens.,200,255,230,120))
NewTrigger
Event(entityleavesregion(4,3))
Action(setentitypositiontoregion(3,2))
Action(createcommandcallback(The door shuts.,200,255,120,120))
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
