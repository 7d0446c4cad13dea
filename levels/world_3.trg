NewTrigger
Event(levelstart())
Action(weather(rain))
Action(createtip(Hold Right Shift to grab what is near - player 2 holds E. Let go to drop it.,480,255,255,255))
Action(createtip(Pull the marked crate out of the doorway and hop over it!,480,255,255,255))
NewTrigger
Event(levelstart())
Action(savemomentanlevel())
Action(newvar(home1,0))
Action(newvar(home2,0))
NewTrigger
Event(entityentersregion(player,1))
Action(setvar(home1,1))
NewTrigger
Event(entityleavesregion(player,1))
Action(setvar(home1,0))
NewTrigger
Event(entityentersregion(player2,1))
Action(setvar(home2,1))
NewTrigger
Event(entityleavesregion(player2,1))
Action(setvar(home2,0))
NewTrigger
triggerconditiontype(and)
Condition(varvalue(home1,1))
Condition(varvalue(home2,1))
Action(startnextworld())
Action(deletethistrigger())
