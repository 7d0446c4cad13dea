NewTrigger
Event(levelstart())
Action(weather(snow))
Action(createtip(Ice gives no grip - rolling alone will not get you up the ice.,400,200,230,255))
Action(createtimer(1))
NewTrigger
Event(timer(1,300))
Action(createtip(Roll up the hill behind you for a run-up...,400,255,255,255))
Action(createtip(...then hold slide - Down or S - to glide down fast.,400,255,255,255))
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
