NewTrigger
Event(levelstart())
Action(weather(firerain))
Action(createtip(Green poison is deadly to touch! Grab the poison box from afar,480,255,255,255))
Action(createtip(and drop it into the gap. Then jump across.,480,255,255,255))
Action(createtip(Tanks of water are safe to stand on.,480,255,255,255))
NewTrigger
Condition(collisiontype(player,poisonbox))
Condition(collisiontype(player2,poisonbox))
Action(createcommandcallback(Poisoned! Keep away from the green box.,400,120,255,120))
Action(restartlevel())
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
