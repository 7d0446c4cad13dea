NewTrigger
Event(levelstart())
Action(newvar(home,0))
Action(createtip(Welcome to the demo level!,300,255,255,255))
Action(createinfowindow(Players home))
Action(setwindowtext(0 of 2))
Action(createtimer(1))
NewTrigger
Event(entityentersregion(player,1))
Event(entityentersregion(player2,1))
Action(incvar(home,1))
Action(setwindowtext(var[home] of 2))
NewTrigger
Event(entityleavesregion(player,1))
Event(entityleavesregion(player2,1))
Action(incvar(home,-1))
Action(setwindowtext(var[home] of 2))
NewTrigger
triggerconditiontype(and)
Condition(varvalue(home,2))
Action(createtip(Both home! Stand back...,200,255,200,0))
Action(createtimer(2))
Action(deletethistrigger())
NewTrigger
Event(timer(2,60))
Action(explode(4,20))
NewTrigger
Event(timer(2,150))
Action(startnextworld())
NewTrigger
Event(timer(1,900))
Action(createtip(Take your time.,200,200,200,255))
