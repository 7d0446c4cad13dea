NewTrigger
Event(levelstart())
Action(weather(storm))
Action(createtip(Roll against the yellow switch and shock it: Right Control - player 2: Q.,480,255,255,255))
Action(createtip(A shock jolts whatever you touch.,480,255,255,255))
NewTrigger
Condition(entityhasbuff(5,shock))
Action(setentitypositiontoregion(4,1))
Action(createtip(Zap! The gate is open.,300,255,255,120))
Action(deletethistrigger())
NewTrigger
Event(levelstart())
Action(savemomentanlevel())
Action(newvar(home1,0))
Action(newvar(home2,0))
NewTrigger
Event(entityentersregion(player,2))
Action(setvar(home1,1))
NewTrigger
Event(entityleavesregion(player,2))
Action(setvar(home1,0))
NewTrigger
Event(entityentersregion(player2,2))
Action(setvar(home2,1))
NewTrigger
Event(entityleavesregion(player2,2))
Action(setvar(home2,0))
NewTrigger
triggerconditiontype(and)
Condition(varvalue(home1,1))
Condition(varvalue(home2,1))
Action(startnextworld())
Action(deletethistrigger())
