NewTrigger
Event(levelstart())
Action(weather(snow))
Action(createtip(Too low to roll under? Hold Down to slide flat - player 2 holds S.,480,255,255,255))
Action(createtip(Slide down the slope and glide under the stone.,480,255,255,255))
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
